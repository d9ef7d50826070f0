// Connecting the device: finding it on a port, identifying its model,
// connecting, reconnecting and disconnecting the record, and the step that
// every entry needing the device runs first.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiNoPortRegistered = -1290;
inline constexpr VdiError kVdiNoModelInstalled = -1291;
inline constexpr VdiError kVdiBadDateTime = -1285;

// The model ID that [Product Identity] of the product INI gives to a
// manufacturer and model text of a device ID (the IEEE 1284 pair or its
// aliases, compared without case), 0 when it names neither.
WORD VdiIdentifyModel(LPCSTR manufacturer, LPCSTR model);

// The search at the manager program's start: the first of the ports 0 to 3
// whose device is identified becomes the record's, is registered as the
// default device's port and is initialized for `window`. The answer is the
// initialization's, or the last device-ID read's (-513 counting as 0).
VdiError VdiFindActiveDevice(std::uint8_t* record, HWND window);

// Puts `port` into the record and, when the port's device is identified and
// has no registration yet, initializes it. The read's failure, -1281 for a
// device that is not identified, the initialization's result, or 0.
VdiError VdiConnectPort(WORD port, std::uint8_t* record);
// Connecting and reconnecting answer -1281 while a connection of this
// process runs (its initialization pumps messages): they never nest.
bool VdiConnecting();
// Disconnects, then connects `port`.
VdiError VdiReconnectPort(std::uint8_t* record, WORD port);
// Ends the device's registration (with its notifications and, when they all
// went off, the counters block written to the device) and tells the
// modules; the device is off line afterwards.
void VdiDisconnect(std::uint8_t* record);

}  // namespace devgate
