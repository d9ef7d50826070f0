#include "apps/errlaunch/driver_notice.h"

#include "apps/errlaunch/resource_ids.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/dialog.h"

namespace errlaunch {
namespace {

constexpr UINT kMacroTable = 12832;  // the product's macro strings in our own resources

// Replaces a window's text by its text with the product macros expanded.
void ExpandText(HWND window) {
  char text[1024] = "";
  GetWindowText(window, text, sizeof text);
  ExpandStringFromRes(text, sizeof text, 0, kMacroTable, 0, kExpandMacros);
  SetWindowText(window, text);
}

INT_PTR CALLBACK NoticeProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ExpandText(dialog);
      ExpandText(GetDlgItem(dialog, kNoticeText));
      ExpandText(GetDlgItem(dialog, kNoticeChoice));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kNextButton:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wparam));
          return TRUE;
        case kHelpButton:
          return TRUE;  // the notice has no help of its own
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

INT_PTR RunDriverNotice(HINSTANCE module) {
  return DialogBoxParam(module, MAKEINTRESOURCE(kNoticeDialog), nullptr, NoticeProc, 0);
}

}  // namespace errlaunch
