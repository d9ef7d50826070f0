// The device information items of vdiDevGetInfo (1 to 42) and the record's
// small services for other modules.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

inline constexpr WORD kDevInfoItems = 42;

// An item's answer; 0 for another item or a device without a record.
DWORD VdiDevInfoItem(LONG device, WORD item);
// The record's 60 bytes of product customizations; -266 without a record
// or buffer.
VdiError VdiCopyCustomizations(LONG device, void* buffer);
// Operation 1 keeps `window` as the device's running fax upload, 2 forgets
// it, 3 and 4 send it message 1129 with wParam 0 and 1. Answers 0.
VdiError VdiFaxUploadSession(LONG device, int operation, HWND window);

}  // namespace devgate
