// Dialog 5303, the colour prompt: modal, on top; "Send as B&W Now" or two
// minutes without an answer choose black and white, "Cancel Fax" does not.
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "fax/control/faxflow/machines/send_steps.h"

namespace faxflow {
namespace {

constexpr UINT_PTR kAnswerTimer = 1;
constexpr UINT kAnswerLimitMs = 120000;
constexpr INT_PTR kBlackAndWhite = 1, kCancelled = 0;

INT_PTR CALLBACK ColourProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ExpandDialogMacros(dialog);
      SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetTimer(dialog, kAnswerTimer, kAnswerLimitMs, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wparam != kAnswerTimer) return FALSE;
      KillTimer(dialog, kAnswerTimer);
      EndDialog(dialog, kBlackAndWhite);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        KillTimer(dialog, kAnswerTimer);
        EndDialog(dialog, LOWORD(wparam) == IDOK ? kBlackAndWhite : kCancelled);
      }
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

bool AskColourFallback(HWND owner) {
  return DialogBoxParam(MachinesResourceModule(), MAKEINTRESOURCE(kDlgColourRefused), owner, ColourProc, 0) ==
         kBlackAndWhite;
}

}  // namespace faxflow
