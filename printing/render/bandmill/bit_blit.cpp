// The bitmap blits of the four built-in pixel layouts: the selected source
// drawn with its top-left pixel at the current position, converted pixel by
// pixel to the band's layout and combined with band and brush tile by the
// raster operation.
//
// Rows are clipped to the band and columns to the band bitmap's row always:
// a corrupt list (or a piece wider than the band) must not write past them.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/blit_source.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/rop_tables.h"

namespace bandmill {
namespace {

// How the operation combines: a plain copy of the converted values, an
// operation on band and source alone, or one that takes the brush tile.
enum class RopClass { kCopy, kSourceOnly, kWithPattern };

RopClass ClassOf(std::uint8_t rop, std::uint32_t backgroundMode) {
  if (rop == 0xCC && backgroundMode != 1) return RopClass::kCopy;
  return RopUsesPattern(rop) ? RopClass::kWithPattern : RopClass::kSourceOnly;
}

// What one blit call fixes for all of its rows.
template <int Kind>
struct BlitSetUp {
  using L = Layout<Kind>;
  const RenderContext* c;
  RopClass cls;
  RopByteFn op;
  bool transparentMode;
  // Only the tile mask's pixels take part (hatched and pattern brushes).
  bool masked;
  const std::uint8_t* tile;
  std::uint16_t tileRowBytes;
  std::uint16_t maskRowBytes;

  explicit BlitSetUp(const RenderContext* context) : c(context) {
    cls = ClassOf(c->rop3, c->backgroundMode);
    op = RopByteTable[c->rop3];
    transparentMode = c->backgroundMode == 1;
    // Without a selected tile an operation on the pattern takes pattern 0.
    tile = cls == RopClass::kWithPattern ? c->tile : nullptr;
    masked = tile != nullptr && c->tileMask != nullptr && c->brush != nullptr &&
             lumaro::LoadLE16(c->brush + kBrushStyleOffset) != 0;
    tileRowBytes = L::TileRowBytes(c);
    maskRowBytes = static_cast<std::uint16_t>((c->tileWidth + 7) / 8);
  }
  const std::uint8_t* TileRow(std::int32_t pageRow) const {
    if (tile == nullptr) return nullptr;
    return tile + static_cast<std::size_t>(pageRow % c->tileHeight) * L::kPlaneCount * tileRowBytes;
  }
  const std::uint8_t* MaskRow(std::int32_t pageRow) const {
    return masked ? c->tileMask + static_cast<std::size_t>(pageRow % c->tileHeight) * maskRowBytes : nullptr;
  }
};

// One row of a one-bit layout, band byte by band byte: every span pixel of
// a byte consumes its source pixel; those that take part and are not
// transparent form the write mask.
template <int Kind>
void BlitRowOneBit(const BlitSetUp<Kind>& s, std::uint8_t* row, std::int32_t pageRow, std::uint32_t x,
                   const BlitPixel* px, std::uint32_t width) {
  constexpr int P = Layout<Kind>::kPlaneCount;
  const RenderContext* c = s.c;
  const std::uint8_t* matrixRow[P];
  const std::uint32_t mr = (static_cast<std::uint32_t>(pageRow) + c->originY) % c->matrixHeight;
  for (int k = 0; k < P; ++k) {
    matrixRow[k] = c->thresholdMatrix[Kind == kMono ? 1 : k] + mr * c->matrixWidth;
  }
  const std::uint8_t* tileRow = s.TileRow(pageRow);
  const std::uint8_t* maskRow = s.MaskRow(pageRow);
  const std::uint16_t widthBytes = c->band.widthBytes;
  std::uint32_t i = 0, col = x;
  std::uint32_t mc = (col + c->originX) % c->matrixWidth;
  while (i < width) {
    const std::uint32_t b = col >> 3, bitStart = col & 7;
    const std::uint32_t n = std::min<std::uint32_t>(8 - bitStart, width - i);
    std::uint8_t take = static_cast<std::uint8_t>((0xFF >> bitStart) & (0xFF << (8 - bitStart - n)));
    if (maskRow != nullptr) take &= maskRow[b % s.maskRowBytes];
    std::uint8_t sourceBits[P] = {};
    std::uint8_t write = 0;
    for (std::uint32_t j = 0; j < n; ++j) {
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (bitStart + j));
      const BlitPixel& p = px[i + j];
      if ((take & bit) && !(s.transparentMode && p.transparent)) {
        write |= bit;
        for (int k = 0; k < P; ++k) {
          if (p.v[Kind == kMono ? 0 : k] >= matrixRow[k][mc]) sourceBits[k] |= bit;
        }
      }
      if (++mc == c->matrixWidth) mc = 0;
    }
    if (write != 0) {
      for (int k = 0; k < P; ++k) {
        std::uint8_t* d = row + k * widthBytes + b;
        std::uint8_t result = sourceBits[k];
        if (s.cls != RopClass::kCopy) {
          const std::uint8_t pattern = tileRow ? tileRow[k * s.tileRowBytes + b % s.tileRowBytes] : 0;
          result = s.op(*d, sourceBits[k], pattern);
        }
        *d = write == 0xFF ? result : static_cast<std::uint8_t>((result & write) | (*d & ~write));
      }
    }
    i += n;
    col += n;
  }
}

// One row of an eight-bit layout, pixel by pixel.
template <int Kind>
void BlitRowBytes(const BlitSetUp<Kind>& s, std::uint8_t* row, std::int32_t pageRow, std::uint32_t x,
                  const BlitPixel* px, std::uint32_t width) {
  constexpr int P = Layout<Kind>::kPlaneCount;
  const RenderContext* c = s.c;
  const std::uint8_t* tileRow = s.TileRow(pageRow);
  const std::uint8_t* maskRow = s.MaskRow(pageRow);
  const std::uint16_t widthBytes = c->band.widthBytes;
  std::uint32_t tc = (x % c->tileWidth);
  for (std::uint32_t i = 0; i < width; ++i, tc = tc + 1 == c->tileWidth ? 0 : tc + 1) {
    if (maskRow != nullptr && !(maskRow[tc / 8] & (0x80 >> (tc % 8)))) continue;
    const BlitPixel& p = px[i];
    if (s.transparentMode && p.transparent) continue;
    for (int k = 0; k < P; ++k) {
      std::uint8_t* d = row + k * widthBytes + x + i;
      if (s.cls == RopClass::kCopy) {
        *d = p.v[k];
      } else {
        *d = s.op(*d, p.v[k], tileRow ? tileRow[k * s.tileRowBytes + tc] : 0);
      }
    }
  }
}

template <int Kind>
std::uint16_t BitBlt(RenderContext* c) {
  using L = Layout<Kind>;
  BitmapView parsed;
  const BitmapView* v = c->sourceView;
  if (v == nullptr) {
    if (!ReadBitmapView(c->source, &parsed)) return kListFailed;
    v = &parsed;
  }
  if (!BlitFormatTaken(*v)) return kListFailed;
  if (!c->hasBand) return 0;
  const std::int32_t y0 = c->y;
  const std::int32_t firstRow = std::max<std::int32_t>(0, c->bandRect[1] - y0);
  const std::int32_t endRow = std::min<std::int32_t>(v->rows, c->bandRect[3] - y0);
  const std::int32_t columns = L::kOneBit ? c->band.widthBytes * 8 : c->band.widthBytes;
  const std::uint32_t x = c->x;
  if (firstRow >= endRow || static_cast<std::int32_t>(x) >= columns) return 0;
  const std::uint32_t width = std::min<std::uint32_t>(v->width, static_cast<std::uint32_t>(columns) - x);
  const BlitSetUp<Kind> s(c);
  const std::uint32_t stride = static_cast<std::uint32_t>(c->band.planes) * c->band.widthBytes;
  // An opaque copy of three planes onto three planes moves whole rows.
  if constexpr (Kind == kRGB) {
    if (s.cls == RopClass::kCopy && v->planes == 3) {
      for (std::int32_t r = firstRow; r < endRow; ++r) {
        const std::uint8_t* from = v->pixels + static_cast<std::size_t>(r) * 3 * v->rowBytes + v->bitOffset;
        std::uint8_t* to = BandRow(c, y0 + r) + x;
        for (int k = 0; k < 3; ++k) std::memcpy(to + k * c->band.widthBytes, from + k * v->rowBytes, width);
      }
      return 0;
    }
  }
  BlitSourceRows source(c, *v);
  std::vector<BlitPixel> px(width);
  for (std::int32_t r = firstRow; r < endRow; ++r) {
    source.Convert(static_cast<std::uint16_t>(r), 0, width, px.data());
    std::uint8_t* row = c->band.bits + static_cast<std::size_t>(y0 + r - c->bandRect[1]) * stride;
    if constexpr (L::kOneBit) {
      BlitRowOneBit<Kind>(s, row, y0 + r, x, px.data(), width);
    } else {
      BlitRowBytes<Kind>(s, row, y0 + r, x, px.data(), width);
    }
  }
  return 0;
}

}  // namespace

std::uint16_t BitBltMono(RenderContext* c) { return BitBlt<kMono>(c); }
std::uint16_t BitBltPlanes(RenderContext* c) { return BitBlt<kPlanes>(c); }
std::uint16_t BitBltIndexed(RenderContext* c) { return BitBlt<kIndexed>(c); }
std::uint16_t BitBltRGB(RenderContext* c) { return BitBlt<kRGB>(c); }

const ContextProc kBitBltProcs[5] = {&BitBltMono, &BitBltPlanes, &BitBltIndexed, &BitBltRGB, &BitBltExternal};

}  // namespace bandmill
