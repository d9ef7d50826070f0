// CServiceSheet: the service program's sheet, its pages by access bits
// (full: all four; limited: General and Tests/Reports), without Apply, its
// OK hidden and Cancel titled "Close".
#pragma once

#include "apps/maintpanel/service_pages.h"

namespace maintpanel {

class CServiceSheet : public CPropertySheet {
 public:
  explicit CServiceSheet(unsigned access, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  CGeneralPage m_GeneralPage;
  CParametersPage m_ParametersPage;
  CResetsPage m_ResetsPage;
  CTestsPage m_TestsPage;
};

}  // namespace maintpanel
