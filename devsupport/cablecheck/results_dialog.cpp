/*
 * Fills the instructions box from two resource strings as the dialog opens, and ends the modal run
 * with kRetest when the retest button is pressed.
 */
#include "devsupport/cablecheck/results_dialog.h"

#include <string>

#include "devsupport/cablecheck/resources.h"

namespace cablecheck {

BEGIN_MESSAGE_MAP(CResultsDialog, CDialog)
ON_COMMAND(kRetestButton, OnRetest)
END_MESSAGE_MAP()

CResultsDialog::CResultsDialog() : CDialog(kResultsDialog) {}

BOOL CResultsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Either string may be empty, and the other then stands alone.
  std::string text = ResourceString(kContinueIntroText) + ResourceString(kInstructionsText);
  SetDlgItemText(m_hWnd, kInstructionsEdit, text.c_str());
  return TRUE;
}

void CResultsDialog::OnRetest() { EndDialog(static_cast<int>(kRetest)); }

}  // namespace cablecheck
