// The synchronization of the device's configuration with the PC's files:
// at a connection or a configuration reset the defaults of the country and
// the cached parameters go to the device, or the device's parameters come
// into the cache; the refresh sends the cache sections that changed.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/devgate.h"

namespace devgate {

// Configuration status bits the synchronization reads (the device keeps
// their meaning): 0x02 defaults sent, 0x10 leave everything, 0x20
// calibration kept.
inline constexpr DWORD kCfgStatusDefaultsSent = 0x02;
inline constexpr DWORD kCfgStatusLeaveAlone = 0x10;
inline constexpr DWORD kCfgStatusCalibrated = 0x20;

// Brings the device's parameters and the cache's [Cfg Parms] in line,
// sending the line-interface defaults when the status asks for them;
// `reset` (a reset asked by the caller) writes the defaults one by one.
// 0 or the first failing step's result; the stamps of later steps stay.
VdiError VdiSyncConfig(std::uint8_t* record, DWORD registration, DWORD status, BOOL reset);

// Sends the cache sections newer than the device's stamps (parameters,
// management objects, speed dials, blocked numbers) and writes the stamps
// back; `consolidate` first merges the device's speed dials into the cache.
VdiError VdiSyncCaches(std::uint8_t* record, BOOL consolidate);

// The periodic download: the caches of the default device, when it is on line.
VdiError VdiRefreshCaches();

// The device's parameter definitions "PIDS_%d.INI" in its model's "DataDir"
// (empty without one); its [PML Object Names] and [ELL Object Names] name
// the watched objects.
std::string VdiPidsFile(const std::uint8_t* record);

}  // namespace devgate
