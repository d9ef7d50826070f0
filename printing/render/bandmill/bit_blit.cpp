// The bitmap blits of the four built-in pixel layouts: the selected source
// drawn with its top-left pixel at the current position, converted pixel by
// pixel to the band's layout and combined with band and brush tile by the
// raster operation.
//
// Rows are clipped to the band and columns to the band bitmap's row always:
// a corrupt list (or a piece wider than the band) must not write past them.
#include <algorithm>
#include <bit>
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

// A one-bit source whose two values each set or clear every plane's bit
// wherever they fall, whatever the threshold (text drawn black on white as
// an image is the common case): its rows go to one-bit layouts byte by byte,
// without converting and thresholding each pixel.
template <int Kind>
struct TwoValueSource {
  static constexpr int P = Layout<Kind>::kPlaneCount;
  bool usable = false;
  std::uint8_t set[2][P] = {};  // 0xFF where the value sets the plane's bit
  bool transparent[2] = {};

  // Thresholds are scanned over the rows the blit touches; a matrix wider
  // than the blit is left to the pixel path, which would cost no more.
  TwoValueSource(const RenderContext* c, const BitmapView& v, const BlitPixel (&values)[2], std::int32_t firstPageRow,
                 std::int32_t rows, std::uint32_t width) {
    if (v.planes != 1 || v.bitsPerPixel != 1 || c->matrixWidth > width || c->matrixWidth == 0 ||
        c->matrixHeight == 0)
      return;
    const std::int32_t scanned = std::min<std::int32_t>(rows, c->matrixHeight);
    for (int k = 0; k < P; ++k) {
      const std::uint8_t* matrix = c->thresholdMatrix[Kind == kMono ? 1 : k];
      std::uint8_t low = 255, high = 0;
      for (std::int32_t r = 0; r < scanned; ++r) {
        const std::uint32_t mr = (static_cast<std::uint32_t>(firstPageRow + r) + c->originY) % c->matrixHeight;
        const std::uint8_t* row = matrix + mr * c->matrixWidth;
        for (std::uint32_t m = 0; m < c->matrixWidth; ++m) low = std::min(low, row[m]), high = std::max(high, row[m]);
      }
      for (int e = 0; e < 2; ++e) {
        const std::uint8_t level = values[e].v[Kind == kMono ? 0 : k];
        if (level >= high) {
          set[e][k] = 0xFF;
        } else if (level >= low) {
          return;  // set at some places and not at others
        }
      }
    }
    for (int e = 0; e < 2; ++e) transparent[e] = values[e].transparent;
    usable = true;
  }
};

// Eight source bits from bit `at` on, the first the highest; only the first
// `count` (1 to 8) are read, so nothing past them is touched.
inline std::uint8_t SourceBits(const std::uint8_t* bits, std::uint32_t at, std::uint32_t count) {
  const std::uint32_t shift = at & 7;
  std::uint32_t v = static_cast<std::uint32_t>(bits[at >> 3]) << shift;
  if (shift + count > 8) v |= bits[(at >> 3) + 1] >> (8 - shift);
  return static_cast<std::uint8_t>(v);
}

// The operations system-drawn and device-font text blit with, inline; any
// other through its table entry (Rop 0).
// T is a byte or, for the two inline operations, a word of eight.
template <int Rop, typename T>
inline T Combine(RopByteFn op, T d, T s, T p) {
  if constexpr (Rop == 0xB8) {
    return static_cast<T>(((d ^ p) & s) ^ p);  // PSDPxax
  } else if constexpr (Rop == 0xE2) {
    return static_cast<T>(((p ^ d) & s) ^ d);  // DSPDxax
  } else {
    return op(d, s, p);
  }
}

constexpr std::uint64_t EveryByte(std::uint8_t v) { return 0x0101010101010101ull * v; }

inline std::uint64_t LoadWord(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Eight bytes of a row that repeats every `length` bytes (8 a multiple of
// it), from byte `at` on.
inline std::uint64_t RepeatingWord(const std::uint8_t* row, std::uint16_t length, std::uint32_t at) {
  std::uint8_t bytes[8];
  for (std::uint32_t j = 0; j < 8; ++j) bytes[j] = row[(at + j) % length];
  return LoadWord(bytes);
}

// The middle of a two-value row eight band bytes at a time, from band byte
// `col / 8` (col a multiple of 8) while at least 72 source bits remain, so
// that nothing past the source row is read; `i` and `col` advance past what
// it drew. Only on little-endian machines, where a loaded word's bytes are
// the row's bytes in order, and for the copy and the inline operations.
template <int Kind, int Rop>
void BlitWordsTwoValues(const BlitSetUp<Kind>& s, const TwoValueSource<Kind>& t, std::uint8_t* row,
                        const std::uint8_t* tileRow, const std::uint8_t* maskRow, const std::uint8_t* sourceRow,
                        std::uint32_t sourceBit, std::uint32_t width, std::uint32_t& i, std::uint32_t& col) {
  constexpr int P = Layout<Kind>::kPlaneCount;
  if constexpr (std::endian::native != std::endian::little) return;
  if (Rop == 0 && s.cls != RopClass::kCopy) return;
  if ((maskRow != nullptr && 8 % s.maskRowBytes != 0) || (tileRow != nullptr && 8 % s.tileRowBytes != 0)) return;
  if (i + 72 > width) return;
  const std::uint16_t widthBytes = s.c->band.widthBytes;
  // Masks and patterns repeat within a word, and every word starts at the
  // same place in them.
  const std::uint64_t mask = maskRow != nullptr ? RepeatingWord(maskRow, s.maskRowBytes, col >> 3) : ~0ull;
  std::uint64_t pattern[P] = {};
  for (int k = 0; k < P; ++k)
    if (tileRow != nullptr) pattern[k] = RepeatingWord(tileRow + k * s.tileRowBytes, s.tileRowBytes, col >> 3);
  std::uint64_t set[2][P];
  for (int e = 0; e < 2; ++e)
    for (int k = 0; k < P; ++k) set[e][k] = EveryByte(t.set[e][k]);
  for (; i + 72 <= width; i += 64, col += 64) {
    const std::uint32_t at = sourceBit + i, shift = at & 7;
    const std::uint8_t* in = sourceRow + (at >> 3);
    // Each byte takes its own byte's low bits and the next byte's high bits.
    std::uint64_t ones = LoadWord(in);
    if (shift != 0) {
      ones = ((ones << shift) & EveryByte(static_cast<std::uint8_t>(0xFF << shift))) |
             ((LoadWord(in + 1) >> (8 - shift)) & EveryByte(static_cast<std::uint8_t>(0xFF >> (8 - shift))));
    }
    const std::uint64_t zeros = ~ones;
    std::uint64_t write = mask;
    if (s.transparentMode) write &= ~((t.transparent[1] ? ones : 0) | (t.transparent[0] ? zeros : 0));
    if (write == 0) continue;
    for (int k = 0; k < P; ++k) {
      std::uint8_t* d = row + k * widthBytes + (col >> 3);
      const std::uint64_t was = LoadWord(d);
      std::uint64_t result = (ones & set[1][k]) | (zeros & set[0][k]);
      if constexpr (Rop != 0) {
        if (s.cls != RopClass::kCopy) result = Combine<Rop, std::uint64_t>(s.op, was, result, pattern[k]);
      }
      result = (result & write) | (was & ~write);
      std::memcpy(d, &result, 8);
    }
  }
}

// One row of a one-bit layout from a two-value source, band byte by band
// byte, as BlitRowOneBit does it.
template <int Kind, int Rop>
void BlitRowTwoValues(const BlitSetUp<Kind>& s, const TwoValueSource<Kind>& t, std::uint8_t* row,
                      std::int32_t pageRow, std::uint32_t x, const std::uint8_t* sourceRow, std::uint32_t sourceBit,
                      std::uint32_t width) {
  constexpr int P = Layout<Kind>::kPlaneCount;
  const std::uint8_t* tileRow = s.TileRow(pageRow);
  const std::uint8_t* maskRow = s.MaskRow(pageRow);
  const std::uint16_t widthBytes = s.c->band.widthBytes;
  std::uint32_t i = 0, col = x;
  while (i < width) {
    if ((col & 7) == 0) {
      BlitWordsTwoValues<Kind, Rop>(s, t, row, tileRow, maskRow, sourceRow, sourceBit, width, i, col);
      if (i >= width) break;
    }
    const std::uint32_t b = col >> 3, bitStart = col & 7;
    const std::uint32_t n = std::min<std::uint32_t>(8 - bitStart, width - i);
    std::uint8_t take = static_cast<std::uint8_t>((0xFF >> bitStart) & (0xFF << (8 - bitStart - n)));
    if (maskRow != nullptr) take &= maskRow[b % s.maskRowBytes];
    const auto ones = static_cast<std::uint8_t>(SourceBits(sourceRow, sourceBit + i, n) >> bitStart);
    const auto zeros = static_cast<std::uint8_t>(~ones);
    std::uint8_t write = take;
    if (s.transparentMode) {
      write &= static_cast<std::uint8_t>(~((t.transparent[1] ? ones : 0) | (t.transparent[0] ? zeros : 0)));
    }
    if (write != 0) {
      for (int k = 0; k < P; ++k) {
        std::uint8_t* d = row + k * widthBytes + b;
        std::uint8_t result = static_cast<std::uint8_t>((ones & t.set[1][k]) | (zeros & t.set[0][k]));
        if (s.cls != RopClass::kCopy) {
          const std::uint8_t pattern = tileRow ? tileRow[k * s.tileRowBytes + b % s.tileRowBytes] : 0;
          result = Combine<Rop, std::uint8_t>(s.op, *d, result, pattern);
        }
        *d = write == 0xFF ? result : static_cast<std::uint8_t>((result & write) | (*d & ~write));
      }
    }
    i += n;
    col += n;
  }
}

template <int Kind>
using TwoValueRowFn = void (*)(const BlitSetUp<Kind>&, const TwoValueSource<Kind>&, std::uint8_t*, std::int32_t,
                               std::uint32_t, const std::uint8_t*, std::uint32_t, std::uint32_t);

template <int Kind>
TwoValueRowFn<Kind> TwoValueRow(std::uint8_t rop) {
  switch (rop) {
    case 0xB8: return &BlitRowTwoValues<Kind, 0xB8>;
    case 0xE2: return &BlitRowTwoValues<Kind, 0xE2>;
    default: return &BlitRowTwoValues<Kind, 0>;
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
  if constexpr (L::kOneBit) {
    const BlitPixel values[2] = {source.Value(0), source.Value(1)};
    const TwoValueSource<Kind> two(c, *v, values, y0 + firstRow, endRow - firstRow, width);
    if (two.usable) {
      const TwoValueRowFn<Kind> blitRow = TwoValueRow<Kind>(c->rop3);
      for (std::int32_t r = firstRow; r < endRow; ++r) {
        const std::uint8_t* from = v->pixels + static_cast<std::size_t>(r) * v->rowBytes;
        std::uint8_t* row = c->band.bits + static_cast<std::size_t>(y0 + r - c->bandRect[1]) * stride;
        blitRow(s, two, row, y0 + r, x, from, v->bitOffset, width);
      }
      return 0;
    }
  }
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
