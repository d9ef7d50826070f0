// Whether the device of the open scan-to-e-mail sheet scans in colour: set
// by the sheet before its pages are made, read by the pages. One flag for
// the library, as only one such sheet is open at a time.
#pragma once

#include "devgate/devgate.h"

namespace propdeck {

bool ColorScanDevice();
// Records the flag from the client's device capabilities; answers it.
bool RecordColorScanDevice(VdiClient client);

}  // namespace propdeck
