// The layout of an area inside its named shared section, little-endian:
//
//   header (64 bytes):  0 "BMEM"  4 version (1)  8 slot count  12 table offset
//                      16 heap offset  20 heap size  24 area tag (8 bits)
//   slot table:        12 bytes a slot: u32 chunk offset (0: free slot),
//                      u32 block size, u16 generation, u16 lock count
//   heap:              chunks of u32 chunk size (header included, a multiple
//                      of 8) and u32 slot + 1 (0: free), then the block's bytes
//
// A block handle is tag << 24 | generation << 16 | slot + 1: a handle of a
// freed block, even once its slot is reused, or of another area, is refused.
// Generations start at a value drawn when the area is made (never 0 in a
// handle), so handles of an earlier area of the same name rarely match.
#pragma once

#include <cstdint>

namespace lumaro::blockmem {

inline constexpr std::uint32_t kHeaderSize = 64;
inline constexpr std::uint32_t kSlotSize = 12;
inline constexpr std::uint32_t kChunkHeader = 8;
inline constexpr std::uint32_t kMaxBlock = 65535;

inline std::uint32_t HandleOf(std::uint32_t tag, std::uint32_t generation, std::uint32_t slot) {
  return (tag << 24) | ((generation & 0xFF) << 16) | (slot + 1);
}

}  // namespace lumaro::blockmem
