// The password dialog: the code is checked as each character arrives.
#include "apps/maintpanel/password_dialog.h"

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_codes.h"
#include "apps/maintpanel/service_module.h"

namespace maintpanel {
namespace {

constexpr int kCodeLimit = 19;

}  // namespace

BEGIN_MESSAGE_MAP(CPasswordDialog, CDialog)
  ON_COMMAND(kPasswordOk, OnOK)
  ON_CONTROL(EN_CHANGE, kPasswordEdit, OnCodeChange)
END_MESSAGE_MAP()

CPasswordDialog::CPasswordDialog(CWnd* parent) : CDialog(kPasswordDialog, parent) {}

BOOL CPasswordDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ExpandDialogTexts(m_hWnd);
  ::SendDlgItemMessage(m_hWnd, kPasswordEdit, EM_LIMITTEXT, kCodeLimit, 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, kPasswordOk), FALSE);
  ::SetFocus(::GetDlgItem(m_hWnd, kPasswordEdit));
  return FALSE;
}

std::string CPasswordDialog::Typed() const {
  char text[kCodeLimit + 2] = "";
  ::GetDlgItemText(m_hWnd, kPasswordEdit, text, sizeof text);
  return text;
}

void CPasswordDialog::OnCodeChange() {
  ::EnableWindow(::GetDlgItem(m_hWnd, kPasswordOk), AccessOfCode(Typed()) != kNoAccess);
}

void CPasswordDialog::OnOK() {
  unsigned access = AccessOfCode(Typed());
  if (access == kNoAccess) return;  // Enter before a code is complete
  access_ = access;
  EndDialog(IDOK);
}

}  // namespace maintpanel
