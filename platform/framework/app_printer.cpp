// The application's printer: the print dialogs run on it and leave the
// person's choice in it; direct printing and print setup start from it.
#include "platform/framework/afxres.h"
#include "platform/framework/module_state.h"
#include "platform/framework/print_dialog.h"
#include "platform/kernel/global_memory.h"

int CWinApp::DoPrintDialog(CPrintDialog* dialog) {
  GetPrinterDeviceDefaults(&dialog->m_pd);
  int answer = dialog->DoModal();
  // PrintDlg replaced the blocks on OK and left them on Cancel: either way
  // they are the application's printer now.
  m_hDevMode = dialog->m_pd.hDevMode;
  m_hDevNames = dialog->m_pd.hDevNames;
  return answer;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pd) {
  if (!m_hDevNames) {
    PRINTDLG defaults{};
    defaults.lStructSize = sizeof defaults;
    defaults.Flags = PD_RETURNDEFAULT;
    if (!PrintDlg(&defaults)) return FALSE;
    GlobalFree(m_hDevMode);
    m_hDevMode = defaults.hDevMode;
    m_hDevNames = defaults.hDevNames;
  }
  pd->hDevMode = m_hDevMode;
  pd->hDevNames = m_hDevNames;
  return TRUE;
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dialog(TRUE);
  DoPrintDialog(&dialog);
}

void CWinApp::UpdatePrinterSelection(BOOL force_default) {
  if (m_hDevNames && !force_default) return;
  PRINTDLG defaults{};
  defaults.lStructSize = sizeof defaults;
  defaults.Flags = PD_RETURNDEFAULT;
  if (!PrintDlg(&defaults)) return;
  GlobalFree(m_hDevMode);
  GlobalFree(m_hDevNames);
  m_hDevMode = defaults.hDevMode;
  m_hDevNames = defaults.hDevNames;
}
