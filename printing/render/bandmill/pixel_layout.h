// The band pixel layout of each built-in renderer kind.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/render_context.h"

namespace bandmill {

template <int Kind>
struct Layout {
  static constexpr bool kOneBit = Kind == kMono || Kind == kPlanes;
  static constexpr int kPlaneCount = (Kind == kPlanes || Kind == kRGB) ? 3 : 1;
  // Bytes of one plane of one tile row.
  static std::uint16_t TileRowBytes(const RenderContext* c) {
    return kOneBit ? static_cast<std::uint16_t>((c->tileWidth + 7) / 8) : c->tileWidth;
  }
};

inline std::uint8_t KindPlanes(int kind) { return (kind == kPlanes || kind == kRGB) ? 3 : 1; }
inline std::uint8_t KindBitsPerPixel(int kind) { return (kind == kMono || kind == kPlanes) ? 1 : 8; }

// Page row r of the band starts here; plane k lies widthBytes * k further on.
inline std::uint8_t* BandRow(const RenderContext* c, std::int32_t pageRow) {
  return c->band.bits + static_cast<std::size_t>(pageRow - c->bandRect[1]) * c->band.planes * c->band.widthBytes;
}

}  // namespace bandmill
