// The end of an acquisition's transfer: a cancel, a failure shown to the
// user, or the post-processing of the scanned image, and what the client
// hears of each; an OCR scan from the feeder goes on with its next page.
#pragma once

#include "devgate/devgate.h"
#include "scan/scanport/scan_client_record.h"

namespace scanport {

void EndOfData(ScanClient& client, VdiError status);

}  // namespace scanport
