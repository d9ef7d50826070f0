// CSendFaxProp: the send-fax settings sheet: quality, dialing, and the
// fax header with the cover page's details.
#pragma once

#include "props/propdeck/dialing_page.h"
#include "props/propdeck/header_page.h"
#include "props/propdeck/pml_property_sheet.h"
#include "props/propdeck/quality_page.h"

namespace propdeck {

class CSendFaxProp : public CPmlPropertySheet {
 public:
  CSendFaxProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page);
  CSendFaxProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page);

  CQualityPage m_QualityPage;
  CDialingPage m_DialingPage;
  CHeaderPage m_HeaderPage;

 private:
  void MakePages();
};

}  // namespace propdeck
