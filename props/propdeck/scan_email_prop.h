// CScanEmailProp: the scan-to-e-mail settings sheet: the scan settings,
// and the e-mail software page when the caller asks for two pages.
#pragma once

#include "props/propdeck/pml_property_sheet.h"
#include "props/propdeck/scan_email_page.h"
#include "props/propdeck/scan_email_sw_page.h"

namespace propdeck {

class CScanEmailProp : public CPmlPropertySheet {
 public:
  CScanEmailProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page, bool two_pages);
  CScanEmailProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page, bool two_pages);

 private:
  // Made first: the pages read the colour flag it records.
  bool m_bColorDevice;

 public:
  CScanEmailPage m_ScanPage;
  CScanEmailSWPage m_SoftwarePage;

 private:
  void MakePages(bool two_pages);
};

}  // namespace propdeck
