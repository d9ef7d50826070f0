// The points a call's polygon count array adds up to: its elements are
// 32-bit from system version 4 (and 3.95) on, 16-bit before.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/kernel/os_version.h"

namespace gdibridge {

// Tests switch to the 16-bit elements of older systems.
inline bool& NarrowCountArraysForTest() {
  static bool narrow = false;
  return narrow;
}

inline bool WideCountArrays() {
  if (NarrowCountArraysForTest()) return false;
  const DWORD version = GetVersion();
  const unsigned major = version & 0xFF, minor = (version >> 8) & 0xFF;
  return major >= 4 || (major == 3 && minor >= 95);
}

// The points of a call: with a count array `count` is the number of
// polygons and the points are the sum of their counts.
inline std::int32_t PointsOf(const void* counts, std::int16_t count) {
  if (counts == nullptr) return count;
  const std::int32_t polygons = count;
  std::int32_t total = 0;
  const bool wide = WideCountArrays();
  for (std::int32_t i = 0; i < polygons; ++i) {
    if (wide) {
      std::uint32_t n;
      std::memcpy(&n, static_cast<const std::uint8_t*>(counts) + 4 * i, 4);
      total += static_cast<std::int32_t>(n & 0xFFFF);
    } else {
      std::uint16_t n;
      std::memcpy(&n, static_cast<const std::uint8_t*>(counts) + 2 * i, 2);
      total += n;
    }
  }
  return total;
}

}  // namespace gdibridge
