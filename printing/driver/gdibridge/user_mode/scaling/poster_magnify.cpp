// The poster magnifier: a tile of the source, from a first column and row,
// replicated P times in both directions onto the destination; the phases say
// how many of the first column's and row's copies belong to the tile before.
#include <cstring>

#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/driver/gdibridge/user_mode/scaling/scaling_support.h"

namespace gdibridge {
namespace {

using scaling::RowOf;

// Magnifies by counting copies: every source pixel or row is repeated until its count runs out,
// then the next one starts with a full count. UpscaleBitmap checks the arguments, walks the rows
// and hands each plane to the row routine for its depth, with the same starting column and phase
// for every row. The walk stops at whichever edge comes first, source or destination, and the
// destination beyond it keeps its contents.
struct Magnification {
  std::uint32_t factor;
  std::uint32_t firstColumn;
  std::uint32_t columnPhase;
};

void MagnifyRow8(const std::uint8_t* in, std::uint32_t sourceWidth, std::uint8_t* out, std::uint32_t width,
                 const Magnification& m) {
  std::uint32_t x = m.firstColumn;
  std::uint32_t copies = m.factor - m.columnPhase;
  for (std::uint32_t d = 0; d < width && x < sourceWidth;) {
    // The run is cut at the right edge: factor 3, phase 1 and width 6 give runs of 2, 3 and 1.
    const std::uint32_t n = copies < width - d ? copies : width - d;
    std::memset(out + d, in[x], n);
    d += n;
    ++x;
    copies = m.factor;
  }
}

void MagnifyRow1(const std::uint8_t* in, std::uint32_t sourceWidth, std::uint8_t* out, std::uint32_t width,
                 const Magnification& m) {
  std::uint32_t x = m.firstColumn;
  // A tile 100 pixels wide at factor 3 uses columns 0 to 32 in full and column 33 once, so the
  // tile to its right starts at column 33 with phase 1.
  std::uint32_t left = m.factor - m.columnPhase;
  for (std::uint32_t d = 0; d < width && x < sourceWidth; ++d) {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (d & 7));
    if (scaling::PixelWhite1(in, x)) out[d >> 3] |= mask;
    else out[d >> 3] &= static_cast<std::uint8_t>(~mask);
    if (--left == 0) {
      ++x;
      left = m.factor;
    }
  }
}

bool SameLayout(const QXBITMAP* a, const QXBITMAP* b) {
  return a->bmPlanes == b->bmPlanes && a->bmBitsPixel == b->bmBitsPixel;
}

}  // namespace

std::int32_t UpscaleBitmap(BITMAP_OBJ* source, BITMAP_OBJ* destination, std::uint16_t factor,
                           std::uint16_t firstColumn, std::uint16_t columnPhase, std::uint16_t firstRow,
                           std::uint16_t rowPhase, std::uint16_t firstDestRow, std::uint16_t rowCount) {
  // A phase below the factor leaves at least one copy of the first column and row; a count of zero
  // would wrap when decremented.
  if (source == nullptr || destination == nullptr || factor == 0 || columnPhase >= factor || rowPhase >= factor)
    return kScaleBadExtent;
  QXBITMAP* src = source->GetHeader();
  QXBITMAP* dst = destination->GetHeader();
  if (src == nullptr || dst == nullptr) return kScaleBadExtent;
  // Three 1-bit planes too: the colour of a print mode of one bit per dye.
  const bool oneBit = (src->bmPlanes == 1 || src->bmPlanes == 3) && src->bmBitsPixel == 1;
  const bool eightBit = (src->bmPlanes == 1 || src->bmPlanes == 3) && src->bmBitsPixel == 8;
  if (!(oneBit || eightBit) || !SameLayout(src, dst)) return 0;  // other layouts are not magnified
  if (scaling::UsableBitmap(source, src->bmPlanes, src->bmBitsPixel) == nullptr ||
      scaling::UsableBitmap(destination, dst->bmPlanes, dst->bmBitsPixel) == nullptr)
    return kScaleBadExtent;

  const Magnification m{factor, firstColumn, columnPhase};
  // The sum is taken in 32 bits, so a large rowCount cannot wrap it.
  const std::uint32_t lastRow = static_cast<std::uint32_t>(firstDestRow) + rowCount;
  std::uint32_t y = firstRow;
  std::uint32_t left = factor - rowPhase;
  for (std::uint32_t row = firstDestRow; row < dst->bmHeight && row < lastRow && y < src->bmHeight; ++row) {
    for (std::uint32_t plane = 0; plane < src->bmPlanes; ++plane) {
      if (oneBit) MagnifyRow1(RowOf(src, y, plane), src->bmWidth, RowOf(dst, row, plane), dst->bmWidth, m);
      else MagnifyRow8(RowOf(src, y, plane), src->bmWidth, RowOf(dst, row, plane), dst->bmWidth, m);
    }
    // With factor 4 and rowPhase 3 the first source row is used once, and later ones four times.
    if (--left == 0) {
      ++y;
      left = factor;
    }
  }
  return 0;
}

}  // namespace gdibridge
