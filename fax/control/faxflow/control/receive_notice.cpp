// The receive notices, dialogs 5301 ("not yet retrieved") and 5302 ("not
// yet viewed"), and their dialog procedure DlgProcReceive: modeless, each in
// a notice slot of ".FCTL05" while it is open, the active fax dialog while
// it has the focus. Nothing in the suite opens them yet (OpenReceiveNotice
// is there for whoever will); a "FaxLogNewRecv" of 0 closes them.
#include "fax/control/faxflow/control/receive_notice.h"

#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/machines/fctl_section.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "fax/control/faxflow/resource_ids.h"

namespace faxflow {
namespace {

constexpr WORD kInactive = 0;  // WM_ACTIVATE's WA_INACTIVE

void Forget(HWND dialog) {
  FctlSection* f = Fctl();
  if (!f) return;
  for (DWORD& notice : f->control.notice)
    if (notice == dialog.Value()) notice = 0;
  if (f->control.active_dialog == dialog.Value()) f->control.active_dialog = 0;
}

}  // namespace

HWND OpenReceiveNotice(ReceiveNotice which) {
  FctlSection* f = Fctl();
  if (!f) return {};
  DWORD& slot = f->control.notice[which == ReceiveNotice::kNotRetrieved ? 0 : 1];
  if (slot && IsWindow(HWND::FromValue(slot))) return HWND::FromValue(slot);
  int id = which == ReceiveNotice::kNotRetrieved ? kDlgReceivedNotRetrieved : kDlgReceivedNotViewed;
  HWND dialog = CreateDialogParam(MachinesResourceModule(), MAKEINTRESOURCE(id), HWND::FromValue(f->control.window),
                                  DlgProcReceive, 0);
  if (!dialog) return {};
  slot = dialog.Value();
  ShowWindow(dialog, SW_SHOW);
  return dialog;
}

void CloseReceiveNotices() {
  FctlSection* f = Fctl();
  if (!f) return;
  for (DWORD& notice : f->control.notice) {
    // As if OK were pressed; a handle that is no window any more is dropped.
    if (notice && IsWindow(HWND::FromValue(notice))) SendMessage(HWND::FromValue(notice), WM_COMMAND, IDOK, 0);
    notice = 0;
  }
}

}  // namespace faxflow

extern "C" INT_PTR CALLBACK DlgProcReceive(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  using namespace faxflow;
  switch (message) {
    case WM_INITDIALOG:
      ExpandDialogMacros(dialog);
      MessageBeep(0);
      return TRUE;
    case WM_ACTIVATE:
      if (FctlSection* f = Fctl()) {
        if (LOWORD(wparam) != kInactive) f->control.active_dialog = dialog.Value();
        else if (f->control.active_dialog == dialog.Value()) f->control.active_dialog = 0;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wparam) != IDOK) return FALSE;
      Forget(dialog);
      DestroyWindow(dialog);
      return TRUE;
    default: return FALSE;
  }
}
