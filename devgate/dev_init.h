// The initialization of a newly connected device: the communication test,
// the firmware check, the waits for idle and for the front panel, the
// country, language and configuration, the clock, the caches and the scan
// maps, then the watched objects' notifications.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

// Brings the device on `port` into a known state for `window` (the device
// window, owner of the progress dialog and of the device's registration).
// 0 on success, with the record's initialization result 1; else the first
// failure, which the record's initialization result then holds.
VdiError VdiInitDevice(int device, int port, int modelId, HWND window);

}  // namespace devgate
