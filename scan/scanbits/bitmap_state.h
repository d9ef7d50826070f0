// The library's state, kept in the shared section "scanbits.state" so that
// every process sees the one bitmap. Field by field, little-endian:
//   0 u64 the bitmap's address in its starting process (0: no bitmap)
//   8 u32 index of the last row (height - 1)
//  12 u32 stride in bytes
//  16 u32 finished flag
//  20 u32 write position: offset of the next row in the block
//  24 u32 rows fed
//  28 u32 the starting process's id
//  32 u64 the starting process's token (a pid alone may be reused)
#pragma once

#include <cstddef>
#include <cstdint>

namespace scanbits {

inline constexpr std::size_t kStateAddress = 0;
inline constexpr std::size_t kStateLastRow = 8;
inline constexpr std::size_t kStateStride = 12;
inline constexpr std::size_t kStateFinished = 16;
inline constexpr std::size_t kStateWriteOffset = 20;
inline constexpr std::size_t kStateRowsFed = 24;
inline constexpr std::size_t kStateOwnerPid = 28;
inline constexpr std::size_t kStateOwnerToken = 32;
inline constexpr std::size_t kStateSize = 40;

// This process's view of the section (mapped afresh when the root changes),
// null when it cannot be mapped.
std::uint8_t* SharedState();

// True when the bitmap named in the state was started by this process.
bool OwnedHere(const std::uint8_t* state);
// Writes this process's identity into the state.
void ClaimOwnership(std::uint8_t* state);

}  // namespace scanbits
