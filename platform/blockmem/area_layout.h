// The layout of an area inside its named shared section, little-endian:
//
//   header (64 bytes):  0 "BMEM"  4 version (2)  8 slot count  12 table offset
//                      16 heap offset  20 heap size  24 area tag (1 to 255)
//                      28 next slot to try (slots are taken round robin)
//   slot table:        12 bytes a slot: u32 chunk offset (0: free slot),
//                      u32 block size, u16 generation (1 to 4095), u16 lock count
//   heap:              chunks of u32 chunk size (header included, a multiple
//                      of 8) and u32 slot + 1 (0: free), then the block's bytes
//
// A block handle is tag << 24 | generation << 12 | slot + 1. The tag is the
// area's own among the areas of the root (area_tags.h), so a handle of another
// area is refused; a handle of a freed block stays refused until its slot has
// come round again 4095 times, as slots are taken in turn. Generations start
// at a value drawn when the area is made, so handles of an earlier area of the
// same name rarely match.
#pragma once

#include <cstdint>

namespace lumaro::blockmem {

inline constexpr std::uint32_t kHeaderSize = 64;
inline constexpr std::uint32_t kVersion = 2;
inline constexpr std::uint32_t kSlotSize = 12;
inline constexpr std::uint32_t kChunkHeader = 8;
inline constexpr std::uint32_t kMaxBlock = 65535;

// Header fields.
inline constexpr std::uint32_t kSlotCountAt = 8;
inline constexpr std::uint32_t kTableAt = 12;
inline constexpr std::uint32_t kHeapAt = 16;
inline constexpr std::uint32_t kHeapSizeAt = 20;
inline constexpr std::uint32_t kTagAt = 24;
inline constexpr std::uint32_t kNextSlotAt = 28;

// Slot fields.
inline constexpr std::uint32_t kSlotChunkAt = 0;
inline constexpr std::uint32_t kSlotSizeAt = 4;
inline constexpr std::uint32_t kSlotGenerationAt = 8;
inline constexpr std::uint32_t kSlotLocksAt = 10;

// Handle fields.
inline constexpr std::uint32_t kSlotBits = 12;
inline constexpr std::uint32_t kGenerationBits = 12;
inline constexpr std::uint32_t kMaxSlots = (1u << kSlotBits) - 1;
inline constexpr std::uint32_t kGenerationMask = (1u << kGenerationBits) - 1;

inline std::uint32_t HandleOf(std::uint32_t tag, std::uint32_t generation, std::uint32_t slot) {
  return (tag << (kSlotBits + kGenerationBits)) | ((generation & kGenerationMask) << kSlotBits) | (slot + 1);
}
inline std::uint32_t TagOfHandle(std::uint32_t handle) { return handle >> (kSlotBits + kGenerationBits); }
inline std::uint32_t GenerationOfHandle(std::uint32_t handle) { return (handle >> kSlotBits) & kGenerationMask; }
// The slot a handle names, or kMaxSlots for none.
inline std::uint32_t SlotOfHandle(std::uint32_t handle) {
  std::uint32_t slot = handle & kMaxSlots;
  return slot == 0 ? kMaxSlots : slot - 1;
}

}  // namespace lumaro::blockmem
