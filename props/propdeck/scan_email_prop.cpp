// The scan-to-e-mail sheet and its pages, in tab order.
#include "props/propdeck/scan_email_prop.h"

#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/scan_color_flag.h"

namespace propdeck {

// Builds the sheet in two steps: the initialiser list sets up the base and records the colour
// flag, then MakePages pushes the pages and ends with one AddPages call. The constructors differ
// only in taking the caption as an id or as text.
CScanEmailProp::CScanEmailProp(VdiClient client, UINT caption_id, CWnd* owner, UINT first_page, bool two_pages)
    : CPmlPropertySheet(caption_id, client, owner, first_page, kMailHeaderBitmap, kMailHeaderMask),
      m_bColorDevice(RecordColorScanDevice(client)) {
  MakePages(two_pages);
}

CScanEmailProp::CScanEmailProp(VdiClient client, LPCSTR caption, CWnd* owner, UINT first_page, bool two_pages)
    : CPmlPropertySheet(caption, client, owner, first_page, kMailHeaderBitmap, kMailHeaderMask),
      m_bColorDevice(RecordColorScanDevice(client)) {
  MakePages(two_pages);
}

void CScanEmailProp::MakePages(bool two_pages) {
  PushPage(&m_ScanPage);
  // The software page exists as a member either way; two_pages only decides whether it is pushed.
  if (two_pages) PushPage(&m_SoftwarePage);
  AddPages();
}

}  // namespace propdeck
