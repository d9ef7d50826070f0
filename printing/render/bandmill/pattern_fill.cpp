// Rectangle fills with the selected brush under the current raster operation,
// for the four built-in pixel layouts.
#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/pattern_fill.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"
#include "printing/render/bandmill/rop_tables.h"
#include "printing/render/bandmill/span_masks.h"

namespace bandmill {

namespace {

// Whole rows of one value in every plane are one block of the band: stored
// in one call (the C library's block store beats any loop of rows there).
bool StoreWholeRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, std::uint32_t bytes, std::uint8_t value) {
  if (bytes != widthBytes || rowStride != static_cast<std::uint32_t>(planes) * widthBytes) return false;
  std::memset(first, value, static_cast<std::size_t>(rows) * rowStride);
  return true;
}

}  // namespace

void FillMaskedRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, const SpanMaskSet& m, std::uint8_t value) {
  const std::uint16_t middle = static_cast<std::uint16_t>(m.middleCount / 8);
  if (m.firstMask == 0xFF && m.lastMask == 0 &&
      StoreWholeRows(first, rowStride, widthBytes, planes, rows, m.bytes(), value)) {
    return;
  }
  const StoreRunFn store = RopKernels().store;
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) {
      std::uint8_t* p = first + r * rowStride + k * widthBytes;
      *p = static_cast<std::uint8_t>((m.firstMask & value) | (*p & ~m.firstMask));
      store(p + 1, value, middle);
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
  const RopRunFn invert = RopKernels().runs[0x55];
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) {
      std::uint8_t* p = first + r * rowStride + k * widthBytes;
      *p ^= m.firstMask;
      invert(p + 1, nullptr, nullptr, middle, 0, 0);
      if (m.lastMask) p[1 + middle] ^= m.lastMask;
    }
  }
}

void FillByteRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                  std::int32_t rows, std::uint16_t width, std::uint8_t value) {
  if (StoreWholeRows(first, rowStride, widthBytes, planes, rows, width, value)) return;
  const StoreRunFn store = RopKernels().store;
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) store(first + r * rowStride + k * widthBytes, value, width);
  }
}

void InvertByteRows(std::uint8_t* first, std::uint32_t rowStride, std::uint16_t widthBytes, int planes,
                    std::int32_t rows, std::uint16_t width) {
  const RopRunFn invert = RopKernels().runs[0x55];
  for (std::int32_t r = 0; r < rows; ++r) {
    for (int k = 0; k < planes; ++k) invert(first + r * rowStride + k * widthBytes, nullptr, nullptr, width, 0, 0);
  }
}

namespace {

// A code that reads the source is reduced to 0x00 (black) for a fill.
std::uint8_t ReduceFillRop(std::uint8_t rop) { return RopUsesSource(rop) ? 0x00 : rop; }

// The tile rows a fill uses, laid out several times over from the fill's
// first byte, so that each row of a run fill is one kernel call over long
// stretches. Only the rows and the width the fill needs are laid out, so a
// one-row span costs no more than its own bytes.
template <int P>
class WideTileRows {
 public:
  bool Prepare(const std::uint8_t* tile, std::uint16_t rowBytes, std::uint16_t tileHeight, std::uint16_t phase,
               std::uint16_t firstTileRow, std::int32_t rows, std::uint32_t bytes) {
    const std::uint16_t used = static_cast<std::uint16_t>(rows < tileHeight ? rows : tileHeight);
    const std::size_t planeRows = static_cast<std::size_t>(used) * P;
    std::size_t width = sizeof buffer_ / planeRows;
    if (width > 4096) width = 4096;
    const std::size_t wanted = (static_cast<std::size_t>(bytes) + rowBytes - 1) / rowBytes * rowBytes;
    if (width > wanted) width = wanted;
    if (rowBytes >= 128 || width < 2u * rowBytes) return false;
    width_ = static_cast<std::uint16_t>(width / rowBytes * rowBytes);
    used_ = used;
    for (std::uint16_t i = 0; i < used; ++i) {
      const std::uint16_t tr = static_cast<std::uint16_t>((firstTileRow + i) % tileHeight);
      for (int k = 0; k < P; ++k) {
        RepeatPatternRow(buffer_ + (static_cast<std::size_t>(i) * P + k) * width_,
                         tile + (static_cast<std::size_t>(tr) * P + k) * rowBytes, rowBytes, phase, width_);
      }
    }
    return true;
  }
  // Row i of the fill's tile rows (i counts from the fill's first row and
  // wraps at rows()).
  const std::uint8_t* Row(std::uint16_t i, int plane) const {
    return buffer_ + (static_cast<std::size_t>(i) * P + plane) * width_;
  }
  std::uint16_t rows() const { return used_; }
  std::uint16_t width() const { return width_; }

 private:
  std::uint8_t buffer_[49152];
  std::uint16_t width_ = 0;
  std::uint16_t used_ = 0;
};

// A transparent brush: only the tile mask's pixels change, byte by byte.
template <int Kind>
void MaskedTileRows(RenderContext* c, std::uint8_t rop, std::int32_t top, std::int32_t rows, std::uint16_t x,
                    std::uint16_t width) {
  using L = Layout<Kind>;
  constexpr int P = L::kPlaneCount;
  const std::uint16_t tileRowBytes = L::TileRowBytes(c);
  const std::uint16_t maskRowBytes = static_cast<std::uint16_t>((c->tileWidth + 7) / 8);
  const std::uint16_t widthBytes = c->band.widthBytes;
  const std::uint32_t rowStride = static_cast<std::uint32_t>(c->band.planes) * widthBytes;
  const RopByteFn byteOp = RopByteTable[rop];
  const SpanMaskSet m = SpanMasks(x, static_cast<std::int16_t>(width));
  const std::uint16_t firstByte = static_cast<std::uint16_t>(x / 8);
  std::uint16_t tr = static_cast<std::uint16_t>(top % c->tileHeight);
  std::uint8_t* row = BandRow(c, top);
  for (std::int32_t r = 0; r < rows; ++r, row += rowStride) {
    const std::uint8_t* tileRow = c->tile + static_cast<std::size_t>(tr) * P * tileRowBytes;
    const std::uint8_t* maskRow = c->tileMask + static_cast<std::size_t>(tr) * maskRowBytes;
    if constexpr (L::kOneBit) {
      // Tile and mask bytes wrap to the start of their row after its last byte.
      const std::uint16_t bytes = m.bytes();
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
      std::uint16_t tc = static_cast<std::uint16_t>(x % c->tileWidth);
      for (std::uint16_t i = 0; i < width; ++i) {
        if (maskRow[tc / 8] & (0x80 >> (tc % 8))) {
          for (int k = 0; k < P; ++k) {
            std::uint8_t* d = row + k * widthBytes + x + i;
            *d = byteOp(*d, 0, tileRow[k * tileRowBytes + tc]);
          }
        }
        if (++tc == c->tileWidth) tc = 0;
      }
    }
    if (++tr == c->tileHeight) tr = 0;
  }
}

// An opaque brush: the whole bytes of each plane row are one run of the
// operation's kernel over the tile row (a pattern copy, all rows in one
// call); a one-bit span's partial first and last bytes take the operation
// byte by byte under their edge masks.
template <int Kind>
void RunTileRows(RenderContext* c, std::uint8_t rop, std::int32_t top, std::int32_t rows, std::uint16_t x,
                 std::uint16_t width) {
  using L = Layout<Kind>;
  constexpr int P = L::kPlaneCount;
  const std::uint16_t tileRowBytes = L::TileRowBytes(c);
  const std::uint16_t widthBytes = c->band.widthBytes;
  const std::uint32_t rowStride = static_cast<std::uint32_t>(c->band.planes) * widthBytes;
  const RopKernelSet& kernels = RopKernels();
  const RopRunFn runOp = kernels.runs[rop];
  const RopByteFn byteOp = RopByteTable[rop];
  const SpanMaskSet m = SpanMasks(x, static_cast<std::int16_t>(width));
  const std::uint16_t firstByte = static_cast<std::uint16_t>(L::kOneBit ? x / 8 : x);
  const std::uint16_t bytes = L::kOneBit ? m.bytes() : width;
  // Partial edge bytes (one-bit layouts only); the whole bytes between them.
  const bool firstEdge = L::kOneBit && m.firstMask != 0xFF;
  const bool lastEdge = L::kOneBit && m.lastMask != 0;
  const std::uint16_t inner = static_cast<std::uint16_t>(firstByte + (firstEdge ? 1 : 0));
  const std::int32_t innerBytes = static_cast<std::int32_t>(bytes) - (firstEdge ? 1 : 0) - (lastEdge ? 1 : 0);
  const std::uint16_t lastByte = static_cast<std::uint16_t>(firstByte + bytes - 1);
  const std::uint16_t firstTileRow = static_cast<std::uint16_t>(top % c->tileHeight);
  std::uint8_t* const start = BandRow(c, top);
  // The tile byte of a band byte: tile rows are anchored at page column 0.
  auto tileByte = [&](std::uint16_t tr, int k, std::uint16_t b) {
    return c->tile[(static_cast<std::size_t>(tr) * P + k) * tileRowBytes + b % tileRowBytes];
  };
  if (firstEdge || lastEdge) {
    std::uint16_t tr = firstTileRow;
    std::uint8_t* row = start;
    for (std::int32_t r = 0; r < rows; ++r, row += rowStride) {
      for (int k = 0; k < P; ++k) {
        std::uint8_t* plane = row + k * widthBytes;
        if (firstEdge) {
          std::uint8_t* d = plane + firstByte;
          const std::uint8_t v = byteOp(*d, 0, tileByte(tr, k, firstByte));
          *d = static_cast<std::uint8_t>((v & m.firstMask) | (*d & ~m.firstMask));
        }
        if (lastEdge) {
          std::uint8_t* d = plane + lastByte;
          const std::uint8_t v = byteOp(*d, 0, tileByte(tr, k, lastByte));
          *d = static_cast<std::uint8_t>((v & m.lastMask) | (*d & ~m.lastMask));
        }
      }
      if (++tr == c->tileHeight) tr = 0;
    }
  }
  if (innerBytes <= 0) return;
  const std::uint16_t n = static_cast<std::uint16_t>(innerBytes);
  const std::uint16_t phase = static_cast<std::uint16_t>(inner % tileRowBytes);
  // A pattern copy whose tile row divides the kernel's vector needs only a
  // vector and a row of the laid-out pattern.
  const bool copy = rop == 0xF0;
  const std::uint32_t laidOut = copy && 32 % tileRowBytes == 0 && n >= 64
                                    ? (32u + tileRowBytes + tileRowBytes - 1) / tileRowBytes * tileRowBytes
                                    : n;
  if (copy && c->tileUniform) {
    // One value a plane: stores, whole rows as one block when they are.
    const bool oneValue = P == 1 || (c->tileValue[0] == c->tileValue[1] && c->tileValue[1] == c->tileValue[2]);
    if (oneValue && StoreWholeRows(start + inner, rowStride, widthBytes, P, rows, n, c->tileValue[0])) return;
    std::uint8_t* row = start + inner;
    for (std::int32_t r = 0; r < rows; ++r, row += rowStride) {
      for (int k = 0; k < P; ++k) kernels.store(row + k * widthBytes, c->tileValue[k], n);
    }
    return;
  }
  WideTileRows<P> wideRows;
  const bool wide = RopUsesPattern(rop) &&
                    wideRows.Prepare(c->tile, tileRowBytes, c->tileHeight, phase, firstTileRow, rows, laidOut);
  if (wide && copy) {
    kernels.copyPatternRows(start + inner, rowStride, static_cast<std::uint32_t>(rows), P, widthBytes,
                            wideRows.Row(0, 0), wideRows.rows(), n, tileRowBytes, wideRows.width());
    return;
  }
  std::uint16_t tr = firstTileRow;
  std::uint16_t wr = 0;
  std::uint8_t* row = start + inner;
  for (std::int32_t r = 0; r < rows; ++r, row += rowStride) {
    for (int k = 0; k < P; ++k) {
      std::uint8_t* d = row + k * widthBytes;
      if (wide) {
        runOp(d, nullptr, wideRows.Row(wr, k), n, wideRows.width(), wideRows.width());
      } else {
        const std::uint8_t* tileRow = c->tile + (static_cast<std::size_t>(tr) * P + k) * tileRowBytes;
        runOp(d, nullptr, tileRow + phase, n, static_cast<std::uint16_t>(tileRowBytes - phase), tileRowBytes);
      }
    }
    if (++tr == c->tileHeight) tr = 0;
    if (wide && ++wr == wideRows.rows()) wr = 0;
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
    const bool masked =
        c->backgroundMode == 1 && c->brush != nullptr && lumaro::LoadLE16(c->brush + kBrushStyleOffset) != 0;
    if (masked) {
      MaskedTileRows<Kind>(c, rop, top, rows, x, width);
    } else {
      RunTileRows<Kind>(c, rop, top, rows, x, width);
    }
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
