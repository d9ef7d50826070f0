// The upload of a received fax that is still only in the device.
#include "fax/control/faxjournal/pages/fax_log_page.h"
#include "fax/control/faxjournal/pages/fax_log_page_ids.h"

using namespace faxjournal;

BOOL CFaxLogPage::UploadFromDevice(const FCLogEntry&) {
  ShowBox(kCodeUploadFailed, kStrUploadFailed, MB_OK);
  return FALSE;
}
