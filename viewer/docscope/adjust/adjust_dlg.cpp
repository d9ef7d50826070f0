// The adjust dialogs' base: creation under the pane, the close notice, the
// object deleted with its window.
#include "viewer/docscope/adjust/adjust_dlg.h"

namespace {
// Counts objects, not windows: a dialog whose window was never created is still in it.
int live_dialogs = 0;
}  // namespace

CAdjustDlg::CAdjustDlg(UINT template_id, CWnd* owner, DWORD help_link_id, const tagNEBROLinkMapEntry* link_map)
    : CVorneDialog(template_id, 0, help_link_id, 0, link_map, owner, FALSE, FALSE),
      m_pOwner(owner),
      m_nTemplateID(template_id) {
  ++live_dialogs;
}

CAdjustDlg::~CAdjustDlg() { --live_dialogs; }

int CAdjustDlg::LiveCount() { return live_dialogs; }

// The message is stored before the window exists, because OnInitDialog already runs inside
// CDialog::Create.
BOOL CAdjustDlg::Create(UINT notify_message) {
  m_nNotifyMessage = notify_message;
  return CDialog::Create(m_nTemplateID, m_pOwner);
}

BOOL CAdjustDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  return TRUE;
}

// The notice is posted, not sent, so the owner handles it after this dialog is gone and must not
// use its pointer then. DestroyWindow ends in PostNcDestroy, which deletes the object, so nothing
// may follow that call.
void CAdjustDlg::Close(WPARAM ok) {
  if (m_pOwner && m_pOwner->m_hWnd) m_pOwner->PostMessage(m_nNotifyMessage, ok, 0);
  DestroyWindow();
}

// The base version is not called, since EndDialog only hides a modeless dialog and would leave its
// window alive.
void CAdjustDlg::OnOK() { Close(1); }

void CAdjustDlg::OnCancel() { Close(0); }

// Also reached when the owner's destruction takes the dialog along; no notice is posted then.
void CAdjustDlg::PostNcDestroy() {
  CVorneDialog::PostNcDestroy();
  delete this;
}
