// The receive-fax settings sheet and its pages.
#include "props/propdeck/receive_fax_prop.h"

#include "props/propdeck/propdeck_ids.h"

namespace propdeck {

// Builds the receive-fax sheet. The constructors differ only in how the caption is given; both end
// in MakePages, which queues the pages and then adds them.
CReceiveFaxProp::CReceiveFaxProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page)
    : CPmlPropertySheet(caption_id, client, owner, first_page, kFaxHeaderBitmap, kFaxHeaderMask) {
  MakePages();
}

CReceiveFaxProp::CReceiveFaxProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page)
    : CPmlPropertySheet(caption, client, owner, first_page, kFaxHeaderBitmap, kFaxHeaderMask) {
  MakePages();
}

void CReceiveFaxProp::MakePages() {
  PushPage(&m_ReceivePage);
  PushPage(&m_AnsweringPage);
  // On other devices the receive page keeps a null forward page.
  if (vdiDevGetInfo(Client(), kInfoFaxForwarding) == 1) {
    PushPage(&m_ForwardPage);
    m_ReceivePage.SetForwardPage(&m_ForwardPage);
  }
  AddPages();
}

}  // namespace propdeck
