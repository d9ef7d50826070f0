// The value cache of management objects: section "PML Parms" of the
// device's cache file, one key per object named by its index in decimal,
// its value's bytes in hexadecimal, and "LastUpdate" (seconds since 1970)
// stamped at every write.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiNotInParameterFile = -1294;  // no device record or no cache file
inline constexpr VdiError kVdiNotCached = -1295;           // the object is not cached

// Writes the value of `index` (1 to 174) into the cache of `record`:
// 0, -1295 for an object without the cache-on-set mark or a bad index,
// -1294 without a cache path.
VdiError PmlCacheWrite(const std::uint8_t* record, DWORD index, const void* value, DWORD length);
// Reads the cached value, at most `capacity` bytes; *copied the count.
VdiError PmlCacheRead(const std::uint8_t* record, DWORD index, void* buffer, DWORD capacity, DWORD* copied);

}  // namespace devgate
