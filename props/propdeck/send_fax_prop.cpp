// The send-fax settings sheet and its pages.
#include "props/propdeck/send_fax_prop.h"

#include "props/propdeck/propdeck_ids.h"

namespace propdeck {

// Assembles the sheet from three pages held as members: each constructor passes its caption, an id
// or a text, to the base, then MakePages pushes quality, dialing and header and ends with
// AddPages.
CSendFaxProp::CSendFaxProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page)
    : CPmlPropertySheet(caption_id, client, owner, first_page, kFaxHeaderBitmap, kFaxHeaderMask) {
  MakePages();
}

CSendFaxProp::CSendFaxProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page)
    : CPmlPropertySheet(caption, client, owner, first_page, kFaxHeaderBitmap, kFaxHeaderMask) {
  MakePages();
}

void CSendFaxProp::MakePages() {
  PushPage(&m_QualityPage);
  PushPage(&m_DialingPage);
  PushPage(&m_HeaderPage);
  AddPages();
}

}  // namespace propdeck
