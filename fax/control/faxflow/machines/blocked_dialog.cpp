// Dialog 5300, the blocked-number prompt: modeless, with the number; its
// Continue gives the send machine event 26, Cancel (or more than 60 s
// without an answer) event 25; either closes it.
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/send_machine.h"
#include "fax/control/faxflow/machines/send_steps.h"

namespace faxflow {
namespace {

constexpr DWORD kAnswerLimitMs = 60000;

// Closes the dialog, then hands the machine its answer.
void Answer(HWND dialog, int event) {
  if (Send().blocked_dialog == dialog.Value()) Send().blocked_dialog = 0;
  DestroyWindow(dialog);
  SendMachineEvent(event);
}

}  // namespace
}  // namespace faxflow

// Exported, as the library's dialog procedure of dialog 5300.
extern "C" INT_PTR CALLBACK DlgProcAskRemoveBlacklist(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  using namespace faxflow;
  switch (message) {
    case WM_INITDIALOG:
      ExpandDialogMacros(dialog);
      SetDlgItemText(dialog, kIdBlockedNumber, reinterpret_cast<const char*>(lparam));
      SetForegroundWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == kIdContinue) Answer(dialog, kEvBlockedContinue);
      else if (LOWORD(wparam) == IDCANCEL) Answer(dialog, kEvBlockedCancel);
      return TRUE;
    case kMsgSendTransfer:
      if (GetTickCount() - Send().blocked_since > kAnswerLimitMs) Answer(dialog, kEvBlockedCancel);
      return TRUE;
    default: return FALSE;
  }
}

namespace faxflow {

HWND OpenBlockedDialog(HWND owner, const char* number) {
  HWND dialog = CreateDialogParam(MachinesResourceModule(), MAKEINTRESOURCE(kDlgBlockedNumber), owner, DlgProcAskRemoveBlacklist,
                                  reinterpret_cast<LPARAM>(number));
  if (dialog) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

void CheckBlockedDialogLimit(HWND dialog) { SendMessage(dialog, kMsgSendTransfer, 0, 0); }

}  // namespace faxflow
