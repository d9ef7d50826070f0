// The wait window: finding its file and placing it.
#include "printing/toolbox/carepanel/dialogs/wait_animation.h"

#include "platform/windows.h"
#include "printing/common/cs_strings.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/dialogs/about_box.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"
#include "printing/toolbox/carepanel/toolbox_state.h"

namespace carepanel {
namespace {

// Shows a small window that plays an animation named by the current printer's capability data. The
// constructor reads the name, looks for a readable file and creates the window; OnInitDialog,
// running inside that creation, puts in the animation control and starts it. The window is then
// placed and shown without a modal loop. created_ links these steps: PostNcDestroy clears it
// however the window ends, and the destructor relies on it.
constexpr int kCorner = 100, kOffsetX = 20, kOffsetY = 40;
constexpr UINT kWindowsDirectoryMax = 128;

bool Readable(const std::u16string& path) {
  HANDLE file = CreateFile(Narrow(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE());
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

std::vector<std::u16string> CWaitAnimation::Candidates(const std::u16string& name) {
  std::vector<std::u16string> candidates{name};
  char16_t driver[260] = {};
  // The call answers the directory's length.
  if (CSGetPrinterDriverDirectory(driver) > 0 && driver[0] != 0) candidates.push_back(std::u16string(driver) + u"\\" + name);
  char windows[kWindowsDirectoryMax + 1] = {};
  // On success the result is the length without the terminator; when the buffer is too small it is
  // the size needed. A directory of up to 127 characters is therefore accepted, and a longer one
  // is left out of the list.
  if (const UINT n = GetWindowsDirectory(windows, kWindowsDirectoryMax); n > 0 && n < kWindowsDirectoryMax)
    candidates.push_back(Widen(windows) + u"\\" + name);
  return candidates;
}

CWaitAnimation::CWaitAnimation(HWND parent) : parent_(parent) {
  PrinterList* printers = Toolbox().printers.get();
  std::u16string name;
  if (printers == nullptr || !ReadRecordText(printers->Current(), kAnimationRecord, kAnimationNameMax, &name) ||
      name.empty())
    return;
  name_ = name;
  for (const std::u16string& candidate : Candidates(name))
    if (Readable(candidate)) {
      // The first readable path is kept for File(). OnInitDialog goes through the list again from
      // the start, so the control may end up playing a later candidate.
      file_ = candidate;
      break;
    }
  if (file_.empty() || ResourceModule() == nullptr) return;
  candidate_ = 0;
  // Initialisation destroys a window whose file cannot be played (created_ then clear).
  created_ = true;
  if (!Create(kWaitTemplate, parent_ != nullptr ? CWnd::FromHandle(parent_) : nullptr)) created_ = false;
  if (!created_ || m_hWnd == nullptr) return;
  Place();
  ShowWindow(SW_SHOWNORMAL);
}

// The window is destroyed here, while animation_ and this class's PostNcDestroy still exist. The
// control is stopped and closed before its parent goes.
CWaitAnimation::~CWaitAnimation() {
  if (!created_ || m_hWnd == nullptr) return;
  if (animation_.GetSafeHwnd() != nullptr) {
    animation_.Stop();
    animation_.Close();
    animation_.DestroyWindow();
  }
  DestroyWindow();
}

BOOL CWaitAnimation::OnInitDialog() {
  CDialog::OnInitDialog();
  // The control takes the place of the template's control 1009.
  RECT place{0, 0, 0, 0};
  // The rectangle must be taken before the placeholder is destroyed, and turned from screen into
  // client coordinates for the new child. Removing the placeholder also frees its number for the
  // control.
  if (CWnd* placeholder = GetDlgItem(kAnimationControl)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    placeholder->DestroyWindow();
  }
  animation_.Create(WS_VISIBLE | ACS_TRANSPARENT, place, this, kAnimationControl);
  // The first candidate, else the next one that can be formed, that the control can open.
  bool opened = false;
  const std::vector<std::u16string> candidates = Candidates(name_);
  // The index also advances after a success: if candidate 0 fails and 1 opens, candidate_ ends at
  // 2.
  for (; !opened && candidate_ < candidates.size(); ++candidate_)
    opened = animation_.Open(Narrow(candidates[candidate_]).c_str()) != FALSE;
  // Frame 0xFFFF stands for the last frame and a repeat count of -1 for endless play.
  if (!opened || !animation_.Play(0, 0xFFFF, static_cast<UINT>(-1))) DestroyWindow();
  return TRUE;
}

void CWaitAnimation::Place() {
  int x = 0, y = 0;
  if (parent_ != nullptr && IsWindowVisible(parent_) && !IsIconic(parent_)) {
    RECT r{};
    ::GetWindowRect(parent_, &r);
    // A parent that starts right of the primary screen or reaches below it is treated as if at
    // 100, 100, which puts this window at 120, 140. A parent at 200, 50 that fits gives 220, 90.
    if (r.left > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN)) r.left = r.top = kCorner;
    x = r.left + kOffsetX;
    y = r.top + kOffsetY;
  } else {
    // The cast to a signed 16-bit value restores negative positions: a stored 65526 is read as
    // -10.
    x = static_cast<std::int16_t>(RetrieveOrStoreProductWord(u"x", kCorner));
    y = static_cast<std::int16_t>(RetrieveOrStoreProductWord(u"y", kCorner));
  }
  ::SetWindowPos(m_hWnd, HWND(), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWaitAnimation::PostNcDestroy() { created_ = false; }

}  // namespace carepanel
