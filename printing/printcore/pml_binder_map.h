// The management objects the binder reads and writes: indexes of devgate's
// object table (1 to 174), in the printer subtree 1.4.1.
#pragma once

#include <cstdint>

namespace printcore_internal {

// Read only, with the meanings the device interface library gives them.
inline constexpr std::uint32_t kObjDeviceStatus = 99;  // collection: device status bits
inline constexpr std::uint32_t kObjFirstPenId = 116;   // string, 40 bytes: the black pen
inline constexpr std::uint32_t kObjSecondPenId = 118;  // string, 40 bytes: the colour pen
inline constexpr std::uint32_t kPenIdSize = 40;

// The binder's own: ink levels in eighths (0 to 8), black, cyan, magenta, yellow.
inline constexpr std::uint32_t kObjLevels[4] = {109, 110, 111, 112};
inline constexpr std::uint32_t kObjPrintheadExpired = 113;  // integer: bit k, pen k
inline constexpr std::uint32_t kObjInkExpired = 122;        // collection: bit k, pen k
// Integer: a service level runs while it is nonzero; the device writes 0
// back when the service ends.
inline constexpr std::uint32_t kObjService = 114;
// Integers: four signed bytes each, pen 0 in the low byte.
inline constexpr std::uint32_t kObjAlignX = 115;
inline constexpr std::uint32_t kObjAlignY = 119;
inline constexpr std::uint32_t kObjAlignZ = 120;

// Device status bits that stop the print engine.
inline constexpr std::uint32_t kStatusPaperJam = 0x02;
inline constexpr std::uint32_t kEngineStoppingBits = kStatusPaperJam;

inline constexpr std::uint32_t kEighthsFull = 8;
// The pen class of the photo cartridge.
inline constexpr std::uint32_t kPhotoPenClass = 3;

// Percent of a level in eighths: the nine steps 0, 13, 25, ... 100. A level
// above 8 counts as 8, a negative one (read as signed) as 0.
inline std::uint8_t LevelPercent(std::int32_t eighths) {
  if (eighths < 0) eighths = 0;
  if (eighths > static_cast<std::int32_t>(kEighthsFull)) eighths = kEighthsFull;
  return static_cast<std::uint8_t>((eighths * 100 + 4) / 8);
}

}  // namespace printcore_internal
