// The tip dialog exports: CDidYouKnowDialog with the caller's module as the
// resource module for the call (its picture), alertbox's template and check
// box unless others are named.
#include "uikit/alertbox/alertbox.h"
#include "uikit/alertbox/alertbox_module.h"
#include "uikit/widgetlib/did_you_know_dialog.h"

namespace {

constexpr UINT kTipTemplate = 5700;
constexpr UINT kTipCheckBox = 12861;

}  // namespace

int DidYouKnowDialogEx(HMODULE module, UINT picture_id, HWND parent, WORD flags, LPCSTR client, DWORD help_link_id,
                       DWORD device_id, UINT template_id, UINT check_box_id) {
  try {
    alertbox::ResourceScope scope(module ? module : alertbox::ResourceModule());
    CDidYouKnowDialog dialog(picture_id, CWnd::FromHandle(parent), flags, client, help_link_id, device_id,
                             template_id, check_box_id);
    return static_cast<int>(dialog.DoModal(FALSE));
  } catch (...) {
    return IDCANCEL;
  }
}

int DidYouKnowDialog(HMODULE module, UINT picture_id, HWND parent, WORD flags, LPCSTR client, DWORD help_link_id) {
  return DidYouKnowDialogEx(module, picture_id, parent, flags, client, help_link_id, 0, kTipTemplate, kTipCheckBox);
}
