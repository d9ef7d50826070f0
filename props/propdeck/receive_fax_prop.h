// CReceiveFaxProp: the receive-fax settings sheet: receiving, answering,
// and forwarding on a device that forwards faxes.
#pragma once

#include "props/propdeck/answering_page.h"
#include "props/propdeck/forward_page.h"
#include "props/propdeck/pml_property_sheet.h"
#include "props/propdeck/receive_page.h"

namespace propdeck {

class CReceiveFaxProp : public CPmlPropertySheet {
 public:
  CReceiveFaxProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page);
  CReceiveFaxProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page);

  CReceivePage m_ReceivePage;
  CAnsweringPage m_AnsweringPage;
  CForwardPage m_ForwardPage;

 private:
  void MakePages();
};

}  // namespace propdeck
