// Rectangle fills with the selected brush under the current raster operation,
// for the four built-in pixel layouts.
#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/pattern_fill.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/rop_tables.h"
#include "printing/render/bandmill/span_masks.h"

namespace bandmill {

void FillMaskedRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, const SpanMaskSet& m, std::uint8_t value) {
  const std::uint16_t middle = static_cast<std::uint16_t>(m.middleCount / 8);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) {
      std::uint8_t* p = first + r * rowStride + k * widthBytes;
      *p = static_cast<std::uint8_t>((m.firstMask & value) | (*p & ~m.firstMask));
      std::memset(p + 1, value, middle);
      if (m.lastMask) {
        std::uint8_t* last = p + 1 + middle;
        *last = static_cast<std::uint8_t>((m.lastMask & value) | (*last & ~m.lastMask));
      }
    }
  }
}

void InvertMaskedRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                      std::int32_t rows, const SpanMaskSet& m) {
  const std::uint16_t middle = static_cast<std::uint16_t>(m.middleCount / 8);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) {
      std::uint8_t* p = first + r * rowStride + k * widthBytes;
      *p ^= m.firstMask;
      for (std::uint16_t i = 1; i <= middle; ++i) p[i] = static_cast<std::uint8_t>(~p[i]);
      if (m.lastMask) p[1 + middle] ^= m.lastMask;
    }
  }
}

void FillByteRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                  std::int32_t rows, std::uint16_t width, std::uint8_t value) {
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) std::memset(first + r * rowStride + k * widthBytes, value, width);
  }
}

void InvertByteRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, std::uint16_t width) {
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) {
      std::uint8_t* p = first + r * rowStride + k * widthBytes;
      for (std::uint16_t i = 0; i < width; ++i) p[i] = static_cast<std::uint8_t>(~p[i]);
    }
  }
}

namespace {

// A code that reads the source is reduced to 0x00 (black) for a fill.
std::uint8_t ReduceFillRop(std::uint8_t rop) { return RopUsesSource(rop) ? 0x00 : rop; }

// The tile's rows laid out several times over from the fill's first byte, so
// that each row of a run fill is one call with long stretches. Only for tiles
// whose rows are short and few enough to fit the buffer.
template <int P>
class WideTileRows {
 public:
  bool Prepare(const std::uint8_t* tile, std::uint16_t rowBytes, std::uint16_t tileHeight, std::uint16_t phase) {
    const std::size_t rows = static_cast<std::size_t>(tileHeight) * P;
    std::size_t width = sizeof buffer_ / rows;
    if (width > 4096) width = 4096;
    if (rowBytes >= 128 || width < 2u * rowBytes) return false;
    width_ = static_cast<std::uint16_t>(width / rowBytes * rowBytes);
    for (std::size_t i = 0; i < rows; ++i) {
      RepeatPatternRow(buffer_ + i * width_, tile + i * rowBytes, rowBytes, phase, width_);
    }
    return true;
  }
  const std::uint8_t* Row(std::uint16_t tileRow, int plane) const {
    return buffer_ + static_cast<std::size_t>(tileRow * P + plane) * width_;
  }
  std::uint16_t width() const { return width_; }

 private:
  std::uint8_t buffer_[49152];
  std::uint16_t width_ = 0;
};

template <int Kind>
void TileFillRows(RenderContext* c, std::uint8_t rop, std::int32_t top, std::int32_t rows, std::uint16_t x,
                  std::uint16_t width) {
  using L = Layout<Kind>;
  constexpr int P = L::kPlaneCount;
  const std::uint16_t tileRowBytes = L::TileRowBytes(c);
  const std::uint16_t maskRowBytes = static_cast<std::uint16_t>((c->tileWidth + 7) / 8);
  const std::uint16_t widthBytes = c->band.widthBytes;
  const bool masked = c->backgroundMode == 1 && c->brush != nullptr && lumaro::LoadLE16(c->brush + 12) != 0;
  const RopByteFn byteOp = RopByteTable[rop];
  const RopRunFn runOp = RopRunTable[rop];
  WideTileRows<P> wideRows;
  const std::uint16_t phase = static_cast<std::uint16_t>(L::kOneBit ? (x / 8) % tileRowBytes : x % c->tileWidth);
  const bool wide = !masked && RopUsesPattern(rop) && wideRows.Prepare(c->tile, tileRowBytes, c->tileHeight, phase);
  for (std::int32_t r = 0; r < rows; ++r) {
    const std::int32_t pageRow = top + r;
    const std::uint16_t tr = static_cast<std::uint16_t>(pageRow % c->tileHeight);
    const std::uint8_t* tileRow = c->tile + static_cast<std::size_t>(tr) * P * tileRowBytes;
    const std::uint8_t* maskRow = c->tileMask + static_cast<std::size_t>(tr) * maskRowBytes;
    std::uint8_t* row = BandRow(c, pageRow);
    if constexpr (L::kOneBit) {
      const SpanMaskSet m = SpanMasks(x, static_cast<std::int16_t>(width));
      const std::uint16_t bytes = m.bytes();
      const std::uint16_t firstByte = static_cast<std::uint16_t>(x / 8);
      if (masked) {
        // Tile and mask bytes wrap to the start of their row after its last byte.
        std::uint16_t t = static_cast<std::uint16_t>(firstByte % tileRowBytes);
        for (std::uint16_t j = 0; j < bytes; ++j) {
          const std::uint16_t b = static_cast<std::uint16_t>(firstByte + j);
          std::uint8_t edge = 0xFF;
          if (j == 0) edge = m.firstMask;
          else if (j + 1 == bytes && m.lastMask) edge = m.lastMask;
          const std::uint8_t mask = static_cast<std::uint8_t>(maskRow[t] & edge);
          if (mask != 0) {
            for (int k = 0; k < P; ++k) {
              std::uint8_t* d = row + k * widthBytes + b;
              const std::uint8_t v = byteOp(*d, 0, tileRow[k * tileRowBytes + t]);
              *d = mask == 0xFF ? v : static_cast<std::uint8_t>((v & mask) | (*d & ~mask));
            }
          }
          if (++t == tileRowBytes) t = 0;
        }
      } else {
        const std::uint16_t offset = static_cast<std::uint16_t>(firstByte % tileRowBytes);
        for (int k = 0; k < P; ++k) {
          std::uint8_t* d = row + k * widthBytes + firstByte;
          const std::uint8_t oldFirst = d[0];
          const std::uint8_t oldLast = m.lastMask ? d[bytes - 1] : 0;
          if (wide) {
            runOp(d, nullptr, wideRows.Row(tr, k), bytes, wideRows.width(), wideRows.width());
          } else {
            runOp(d, nullptr, tileRow + k * tileRowBytes + offset, bytes,
                  static_cast<std::uint16_t>(tileRowBytes - offset), tileRowBytes);
          }
          d[0] = static_cast<std::uint8_t>((d[0] & m.firstMask) | (oldFirst & ~m.firstMask));
          if (m.lastMask) {
            d[bytes - 1] = static_cast<std::uint8_t>((d[bytes - 1] & m.lastMask) | (oldLast & ~m.lastMask));
          }
        }
      }
    } else {
      const std::uint16_t offset = static_cast<std::uint16_t>(x % c->tileWidth);
      if (masked) {
        std::uint16_t tc = offset;
        for (std::uint16_t i = 0; i < width; ++i) {
          if (maskRow[tc / 8] & (0x80 >> (tc % 8))) {
            for (int k = 0; k < P; ++k) {
              std::uint8_t* d = row + k * widthBytes + x + i;
              *d = byteOp(*d, 0, tileRow[k * tileRowBytes + tc]);
            }
          }
          if (++tc == c->tileWidth) tc = 0;
        }
      } else {
        for (int k = 0; k < P; ++k) {
          if (wide) {
            runOp(row + k * widthBytes + x, nullptr, wideRows.Row(tr, k), width, wideRows.width(), wideRows.width());
          } else {
            runOp(row + k * widthBytes + x, nullptr, tileRow + k * tileRowBytes + offset, width,
                  static_cast<std::uint16_t>(tileRowBytes - offset), tileRowBytes);
          }
        }
      }
    }
  }
}

template <int Kind>
std::uint16_t FillRect(RenderContext* c, std::uint16_t width, std::uint16_t height) {
  using L = Layout<Kind>;
  if (width == 0 || !c->hasBand) return 0;
  // Rows are clipped to the band always and columns to the band bitmap's
  // row: a corrupt list or a narrow bitmap must not write past the rows.
  std::int32_t top = c->y;
  std::int32_t bottom = top + height;
  top = std::max<std::int32_t>(top, c->bandRect[1]);
  bottom = std::min<std::int32_t>(bottom, c->bandRect[3]);
  if (top >= bottom) return 0;
  const std::int32_t columns = L::kOneBit ? c->band.widthBytes * 8 : c->band.widthBytes;
  const std::int32_t right = std::min<std::int32_t>(static_cast<std::int32_t>(c->x) + width, columns);
  if (c->x >= right) return 0;
  const std::uint16_t x = c->x;
  width = static_cast<std::uint16_t>(right - x);
  const std::int32_t rows = bottom - top;
  const std::uint32_t rowStride = static_cast<std::uint32_t>(c->band.planes) * c->band.widthBytes;
  std::uint8_t* first = BandRow(c, top) + (L::kOneBit ? x / 8 : x);
  constexpr int P = L::kPlaneCount;

  const std::uint8_t rop = ReduceFillRop(c->rop3);
  if (rop == 0x00 || rop == 0xFF) {
    std::uint8_t value = rop;
    if (Kind == kIndexed && c->palette != nullptr) {
      value = NearestPaletteIndex(c->palette, rop == 0 ? 0x000000 : 0xFFFFFF, c->nearestColour);
    }
    if constexpr (L::kOneBit) {
      FillMaskedRows(first, rowStride, c->band.widthBytes, P, rows, SpanMasks(x, static_cast<std::int16_t>(width)), value);
    } else {
      FillByteRows(first, rowStride, c->band.widthBytes, P, rows, width, value);
    }
  } else if (rop == 0x55) {
    if constexpr (L::kOneBit) {
      InvertMaskedRows(first, rowStride, c->band.widthBytes, P, rows, SpanMasks(x, static_cast<std::int16_t>(width)));
    } else {
      InvertByteRows(first, rowStride, c->band.widthBytes, P, rows, width);
    }
  } else if (rop != 0xAA && c->tile != nullptr) {
    TileFillRows<Kind>(c, rop, top, rows, x, width);
  }
  return 0;
}

}  // namespace

std::uint16_t FillRectMono(RenderContext* c, std::uint16_t w, std::uint16_t h) { return FillRect<kMono>(c, w, h); }
std::uint16_t FillRectPlanes(RenderContext* c, std::uint16_t w, std::uint16_t h) { return FillRect<kPlanes>(c, w, h); }
std::uint16_t FillRectIndexed(RenderContext* c, std::uint16_t w, std::uint16_t h) {
  return FillRect<kIndexed>(c, w, h);
}
std::uint16_t FillRectRGB(RenderContext* c, std::uint16_t w, std::uint16_t h) { return FillRect<kRGB>(c, w, h); }

const FillProc kFillRectProcs[5] = {&FillRectMono, &FillRectPlanes, &FillRectIndexed, &FillRectRGB,
                                    &FillRectExternal};

std::uint16_t FillScanList(RenderContext* c) {
  if (c->wordStream + 2 > c->wordEnd) return 0xFFFF;
  const std::uint16_t count = lumaro::LoadLE16(c->wordStream);
  c->wordStream += 2;
  if (static_cast<std::size_t>(c->wordEnd - c->wordStream) < 6u * count) return 0xFFFF;
  const std::uint16_t y = c->y, x = c->x, x2 = c->x2;
  std::uint16_t result = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    c->y = lumaro::LoadLE16(c->wordStream);
    c->x = lumaro::LoadLE16(c->wordStream + 2);
    c->x2 = lumaro::LoadLE16(c->wordStream + 4);
    c->wordStream += 6;
    result = static_cast<std::uint16_t>(result | c->fillRect(c, static_cast<std::uint16_t>(c->x2 - c->x), 1));
  }
  c->y = y, c->x = x, c->x2 = x2;
  return result;
}

}  // namespace bandmill
