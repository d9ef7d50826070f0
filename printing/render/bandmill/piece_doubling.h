// The doubling of a resolution-synthesis stretch piece in the replay.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/host_memory.h"
#include "printing/render/bandmill/stretch_image.h"

namespace bandmill {

// Results of ImageServerBlt besides 0 and bitBlt's.
inline constexpr std::uint16_t kPieceEntryMissing = static_cast<std::uint16_t>(-1);
inline constexpr std::uint16_t kPieceNoMemory = static_cast<std::uint16_t>(-2);
inline constexpr std::uint16_t kPieceNotDelivered = static_cast<std::uint16_t>(-3);
inline constexpr std::uint16_t kPieceNoServer = static_cast<std::uint16_t>(-6);
// A piece whose doubling rectangle does not fit its stored rows: the list
// is corrupt.
inline constexpr std::uint16_t kPieceRefused = 0xFFFF;

// Doubles the view's stored rows into `buffer` (taken from the host) and
// rewrites the view to describe them, with A's right edge doubled: 0,
// kPieceNoMemory or kPieceRefused.
std::uint16_t DoublePiece(RenderContext* context, StretchView* view, HostBlock* buffer);

}  // namespace bandmill
