// Which device a UI manager or status window call is about: the device
// record of the client's device number (client 0: the default device).
#pragma once

#include <cstdint>
#include <string>

#include "devgate/devgate.h"

namespace devgate {

// Null for a client handle that does not lock, or a device without record.
std::uint8_t* UimDeviceRecord(VdiClient client);
// The record's device number.
DWORD UimDeviceNumber(const std::uint8_t* record);
// A resource string of the library, macro-expanded, cut to `limit` characters.
std::string UimString(UINT id, std::size_t limit = 255);
// `text` with the library's macros expanded, cut to 255 characters.
std::string UimExpand(const std::string& text);

// The device is busy when management object 158, read through a
// registration of its own, has any of the busy bits; a failed registration
// or read counts as not busy.
BOOL UimDeviceBusy(DWORD device);
// The reconnect step for the device; on success "DeviceConnect" becomes 1.
BOOL UimReconnect(std::uint8_t* record);

}  // namespace devgate
