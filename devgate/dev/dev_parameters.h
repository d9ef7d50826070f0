// Configuration parameters 0 to 319: read and written on the device, by
// command string or through management object 161, with the PC's copy in
// [Cfg Parms] of the device's cache file.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr int kParameterCount = 320;
inline constexpr DWORD kParameterObject = 161;
inline constexpr VdiError kVdiNoDeviceRecord = -1298;
inline constexpr VdiError kVdiBadParameterNumber = -1541;

// One parameter of the device (0: the default device). A read gives the
// device's value, or with a failure (-1281 off line among them) the cached
// one; a write stamps [Cfg Parms] "LastUpdate" when the value differs from
// the cached one (also off line: the next synchronization sends it) and
// caches the value once the device took it. `client` (or 0) lends its
// management-object registration to the object path.
VdiError VdiParameterIO(LONG device, BOOL write, int number, WORD* value, VdiClient client);
VdiError VdiReadParameter(LONG device, int number, WORD* value, VdiClient client);
VdiError VdiWriteParameter(LONG device, int number, WORD value, VdiClient client);
// Writes one parameter as default and current value without the cache;
// nothing (0) for a number at or past the capability "MaxCfgParms".
VdiError VdiSetParameter(const std::uint8_t* record, int number, WORD value);
// Through object 161: the 10-byte record, big-endian fields.
VdiError VdiParameterByObject(const std::uint8_t* record, int number, WORD* value, BOOL write, DWORD registration);

// The device's own registration (record offset 450).
DWORD DeviceRegistration(const std::uint8_t* record);
// The device's cache file path (empty when none is registered).
const char* DeviceCachePath(const std::uint8_t* record);
// Writes "LastUpdate" = now ("%lu") into a section of a cache file.
void StampSection(const char* file, const char* section);

}  // namespace devgate

namespace devgate {
// The configuration reset of vdiParmReset: by command on a device out of
// the box, else by the configuration synchronization; 0 without a record.
VdiError VdiResetConfiguration(LONG device, BOOL full);
}  // namespace devgate
