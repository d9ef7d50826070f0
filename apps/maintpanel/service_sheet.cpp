// The service sheet.
#include "apps/maintpanel/service_sheet.h"

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_codes.h"
#include "apps/maintpanel/service_module.h"

namespace maintpanel {

CServiceSheet::CServiceSheet(unsigned access, CWnd* parent)
    : CPropertySheet(LoadText(kSheetCaption).c_str(), parent) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  if (access & kGeneralBit) AddPage(&m_GeneralPage);
  if (access & kParametersBit) AddPage(&m_ParametersPage);
  if (access & kResetsBit) AddPage(&m_ResetsPage);
  if (access & kTestsBit) AddPage(&m_TestsPage);
}

BOOL CServiceSheet::OnInitDialog() {
  BOOL result = CPropertySheet::OnInitDialog();
  ::ShowWindow(::GetDlgItem(m_hWnd, IDOK), SW_HIDE);
  ::SetDlgItemText(m_hWnd, IDCANCEL, "Close");
  return result;
}

}  // namespace maintpanel
