// The closing dialog: 1501 opens help link 9946 and ends the dialog.
#include "printing/toolbox/carepanel/maintenance/link_end_dialog.h"

#include "platform/windows.h"
#include "printing/ui/alertmon/alertmon.h"

namespace carepanel {

LRESULT CLinkEndDialog::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && LOWORD(wparam) == kCmdCleaningHelp) {
    MonDoNebroLink(0, kCleaningHelpLink, m_hWnd);
    EndDialog(kCmdCleaningHelp);
    return 0;
  }
  return CToolboxDialog::WindowProc(message, wparam, lparam);
}

}  // namespace carepanel
