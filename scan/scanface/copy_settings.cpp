// The copy settings sheet ("$ProdFullName$ - Copy Settings") and its
// export, which marks the device's "ActiveUI" object while the sheet runs.
#include <strings.h>

#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/kernel/codepage.h"
#include "scan/scanface/copy_pages.h"
#include "scan/scanface/scanface.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/scanface_module.h"

namespace scanface {
namespace {

constexpr LONG kCopyUiBit = 0x10;
constexpr WORD kIntegerValue = 1;
// A holder that never lets go keeps the change waiting this long, then the
// change is made without the lock rather than dropped.
constexpr DWORD kLockWaitMs = 5000;
const tagNEBROLinkMapEntry kSheetLinks[] = {{1, 3006}, {0, 0}};

bool HasDoubleByte(const std::string& text) {
  for (char c : text)
    if (IsDBCSLeadByte(static_cast<BYTE>(c))) return true;
  return false;
}

bool InstalledLanguageIs(const char* code) {
  char language[16] = "";
  return GetRegString(kRegModelEnv, 0, "Language", language, sizeof language) > 0 &&
         strcasecmp(language, code) == 0;
}

// The bit is changed under the object's lock, as the scanning library
// changes its own: a read and write-back without it loses a bit another
// process set in between.
void ChangeCopyBit(ObjRegistration object, bool set) {
  if (!object) return;
  DWORD start = GetTickCount();
  bool locked = false;
  while (!(locked = ObjLockObject(object, "scanface", HWND()) >= 0) && GetTickCount() - start < kLockWaitMs) Sleep(1);
  WORD type = 0;
  LONG value = 0;
  if (ObjGetValue(object, &type, &value, sizeof value) >= 0 && type == kIntegerValue)
    ObjSetValueInt(object, set ? (value | kCopyUiBit) : (value & ~kCopyUiBit), HWND());
  if (locked) ObjUnlockObject(object, HWND());
}

class CCopySettingsSheet : public CVornePropertySheet {
 public:
  CCopySettingsSheet(CopySettings& record, DWORD device, CWnd* parent)
      : CVornePropertySheet(0, device, kCopyHelpLink, 0, kSheetLinks, parent, FALSE),
        settings_(record, device, flags_),
        adjust_(record, device, flags_) {
    m_strCaption = LoadText(kStrCopyCaption).c_str();
    AddPage(&settings_);
    AddPage(&adjust_);
  }

 protected:
  BOOL OnInitDialog() override {
    BOOL result = CVornePropertySheet::OnInitDialog();
    ::ShowWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), SW_HIDE);
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    ::SetWindowText(ok, LoadText(kStrStartCopy).c_str());
    if (InstalledLanguageIs("NLD")) {
      // The Dutch text is longer: 60% wider, grown to the left.
      RECT r{};
      ::GetWindowRect(ok, &r);
      POINT at{r.left, r.top};
      ::ScreenToClient(m_hWnd, &at);
      int width = r.right - r.left, grow = width * 6 / 10;
      ::SetWindowPos(ok, HWND(), at.x - grow, at.y, width + grow, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    AddAccessKey(IDCANCEL, "(&A)", true);
    AddAccessKey(IDHELP, "(&H)", false);
    return result;
  }

 private:
  // A caption with a double-byte character gets `suffix`; another gets an
  // "&" after its first character (Cancel) or before it (Help).
  void AddAccessKey(int id, const char* suffix, bool after_first) {
    HWND button = ::GetDlgItem(m_hWnd, id);
    if (!button) return;
    char text[128] = "";
    ::GetWindowText(button, text, sizeof text);
    std::string caption = text;
    if (caption.empty() || caption.find('&') != std::string::npos) return;
    if (HasDoubleByte(caption)) {
      caption += suffix;
    } else {
      caption.insert(after_first ? 1 : 0, "&");
    }
    ::SetWindowText(button, caption.c_str());
  }

  CopySheetFlags flags_;
  CCopySettingsPage settings_;
  CCopyAdjustPage adjust_;
};

}  // namespace
}  // namespace scanface

using namespace scanface;

extern "C" {

SCANFACE_API LONG DisplayCopyUI(HWND parent, CopySettings* settings, DWORD device) {
  if (!settings) return -1;
  ResourceScope resources;
  ObjRegistration active_ui = ObjRegisterObject("ActiveUI", device);
  ChangeCopyBit(active_ui, true);
  INT_PTR result = -1;
  {
    CCopySettingsSheet sheet(*settings, device, CWnd::FromHandle(parent));
    result = sheet.DoModal();
  }
  if (result != IDOK) ChangeCopyBit(active_ui, false);
  if (active_ui) ObjUnregisterObject(active_ui);
  if (result == IDOK) return 1;
  return result == -1 ? -1 : 2;
}

}  // extern "C"
