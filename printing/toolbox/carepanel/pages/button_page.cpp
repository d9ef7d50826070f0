// The toolbox pages' link buttons and owner-drawn pictures.
#include "printing/toolbox/carepanel/pages/button_page.h"

#include <string>

#include "platform/windows.h"
#include "printing/common/cs_process.h"
#include "printing/common/cs_strings.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/toolbox_messages.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

// Gives the toolbox pages their shared behaviour: window messages enter WindowProc, which turns
// link commands into LaunchLink calls and owner-draw requests into DrawOwnerItem calls. Both are
// virtual, so a derived page can take over a step and hand the rest back. Icon and pictures are
// loaded in the constructor, while the brush and font are made when the dialog is initialised; the
// destructor deletes those two.
constexpr int kHiddenControls[] = {1523, 920};
// Index of the forced terminator, so at most 63 units of the command reach CSCreateProcess.
constexpr std::size_t kLinkCommandMax = 63;

}  // namespace

HFONT SetNormalWeightFont(HWND window) {
  HFONT font = HFONT::FromValue(static_cast<std::uint32_t>(::SendMessage(window, WM_GETFONT, 0, 0)));
  LOGFONT description{};
  if (font == nullptr || GetObject(font, sizeof description, &description) == 0) return HFONT();
  description.lfWeight = FW_NORMAL;
  HFONT normal = CreateFontIndirect(&description);
  if (normal == nullptr) return HFONT();
  // Direct children only. WM_SETFONT does not pass ownership, so the font has to stay alive while
  // the children use it.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    ::SendMessage(child, WM_SETFONT, normal.Value(), FALSE);
  return normal;
}

CToolboxButtonPage::CToolboxButtonPage(std::uint32_t templateId, std::uint32_t captionId, std::uint32_t iconId,
                                       std::uint32_t headerBitmap, std::uint32_t model, const std::uint8_t* entry)
    : CPropertyPage(templateId, captionId), model_(model), entry_(entry), buttons_(PageEntry(entry).ButtonCount()) {
  HMODULE resources = ResourceModule();
  icon_ = LoadIcon(resources, MAKEINTRESOURCE(iconId));
  frame_.LoadBitmap(resources, kFrameBitmap);
  // The status and supply pages pass 0 here and so load no header picture.
  if (headerBitmap != 0) header_.LoadBitmap(resources, headerBitmap);
}

CToolboxButtonPage::~CToolboxButtonPage() {
  if (font_ != nullptr) DeleteObject(font_);
  if (background_ != nullptr) DeleteObject(background_);
}

BOOL CToolboxButtonPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  background_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  for (int id : kHiddenControls)
    if (HWND control = ::GetDlgItem(m_hWnd, id); control != nullptr) ::ShowWindow(control, SW_HIDE);
  font_ = SetNormalWeightFont(m_hWnd);
  return TRUE;
}

void CToolboxButtonPage::LaunchLink(int index) {
  // Checks against the entry's own button count: with 3 buttons, command 1503 gives index 2 and
  // runs, while 1504 gives index 3 and is ignored.
  if (index < 0 || index >= buttons_) return;
  const LinkButton button = Entry().Button(static_cast<std::uint32_t>(index));
  // Without a live sheet window a 'P' link falls through and is started through linkexec like the
  // other letters.
  if (button.letter == 'P' && sheet_ != nullptr && IsWindow(sheet_)) {
    ::SendMessage(sheet_, kMsgStartPage, button.link, kRequestFromLink);
    return;
  }
  // Letter 'S', link 12 and model 5 give "linkexec.EXE S12 5".
  char16_t command[128] = {};
  CSiSprintf(command, u"%s %c%d %d", u"linkexec.EXE", static_cast<int>(button.letter), static_cast<int>(button.link),
             static_cast<int>(model_));
  command[kLinkCommandMax] = 0;
  if (CSCreateProcess(command, SW_SHOWNA, 0) != 0) {
    const std::string text = Narrow(LoadText(kStringLinkFailed));
    MessageBox(HWND(), text.c_str(), "", MB_OK);
  }
}

void CToolboxButtonPage::DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) {
  const RECT& r = draw->rcItem;
  switch (id) {
    case kCtlFrame:
      FillRect(draw->hDC, &r, background_);
      frame_.DrawTransparent(draw->hDC, r.left, r.top);
      break;
    case kCtlHeader:
      FillRect(draw->hDC, &r, background_);
      header_.DrawTransparent(draw->hDC, r.left, r.top);
      break;
    case kCtlPageIcon:
      FillRect(draw->hDC, &r, background_);
      // Half the item's size less 16 centres a 32-pixel icon: an item 48 wide gives x = 24 - 16 =
      // 8.
      if (icon_ != nullptr)
        DrawIcon(draw->hDC, (r.right - r.left) / 2 - 16, (r.bottom - r.top) / 2 - 16, icon_);
      break;
    default:
      break;
  }
}

LRESULT CToolboxButtonPage::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // A command in this range counts as handled even when LaunchLink ignores its index.
      if (id >= kFirstLinkCommand && id <= kLastLinkCommand) {
        LaunchLink(id - kFirstLinkCommand);
        return 0;
      }
      break;
    }
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      DrawOwnerItem(static_cast<int>(draw->CtlID), draw);
      // Reported as drawn for every id, including those DrawOwnerItem has no case for.
      return TRUE;
    }
    default:
      break;
  }
  return CPropertyPage::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
