// The 1-bit reduction: source rows are combined vertically so that a thin
// black line or white gap survives, then each combined row is reduced
// horizontally by a small state machine with the same aim.
#include <algorithm>

#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"
#include "printing/driver/gdibridge/user_mode/scaling/scaling_support.h"
#include "printing/printcore/vp_device_context.h"

namespace gdibridge {

using scaling::Accumulator;
using scaling::PixelWhite1;
using scaling::RowOf;
using scaling::WorkBlock;

// Reduces a 1-bit band in two stages that both favour a change of colour over the previous output.
// DownScaleKBitmap takes a group of source rows for each destination row and merges them with the
// two row combiners, which handle eight pixels a byte using the row produced before. ReduceRow
// then shrinks the merged row, carrying the last colour from pixel to pixel, and MaskedBitWriter
// stores the bits. Rows must be made from top to bottom, because each merged row steers the next.
std::int32_t QuickVDownScaleTwoRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                                    const std::uint8_t* previous, std::uint16_t bytes) {
  for (std::uint32_t i = 0; i < bytes; ++i) {
    const std::uint8_t x = a[i], y = b[i], p = previous[i];
    out[i] = static_cast<std::uint8_t>(((x | y) & ~p) | (x & y & p));
  }
  return 0;
}

// Works as a one-bit adder for each pixel: out1 is the carry and out2 the sum, which the next call
// takes as c. The first call of a group inverts the previous row. After white, z is 0, so pixels 1
// and 0 give out1 0 (black) and out2 1; a third pixel of 0 keeps black, while a 1 turns it white.
std::int32_t VDownScaleAnotherRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out1,
                                  const std::uint8_t* c, std::uint8_t* out2, BOOL invert, std::uint16_t bytes) {
  for (std::uint32_t i = 0; i < bytes; ++i) {
    const std::uint8_t x = a[i], y = b[i];
    const std::uint8_t z = invert ? static_cast<std::uint8_t>(~c[i]) : c[i];
    out1[i] = static_cast<std::uint8_t>((x & y) | (x & z) | (y & z));
    out2[i] = static_cast<std::uint8_t>(x ^ y ^ z);
  }
  return 0;
}

namespace {

// Writes one destination row's bits from column `left`, through a mask, so
// that the pixels either side of the rectangle stay as they were.
class MaskedBitWriter {
 public:
  // Column 10 starts at byte 1, bit 2, so the first pixel's mask is 0x20.
  MaskedBitWriter(std::uint8_t* row, std::uint32_t left) : row_(row), byte_(left >> 3), bit_(left & 7) {}
  void Put(bool white) {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> bit_);
    mask_ |= mask;
    if (white) value_ |= mask;
    if (++bit_ == 8) Flush();
  }
  void Flush() {
    // An empty mask skips the access, so a row that ends on a byte boundary does not touch the
    // byte after it.
    if (mask_ != 0) row_[byte_] = static_cast<std::uint8_t>((row_[byte_] & ~mask_) | (value_ & mask_));
    if (bit_ == 8) {
      ++byte_;
      bit_ = 0;
    }
    mask_ = value_ = 0;
  }

 private:
  std::uint8_t* row_;
  std::uint32_t byte_;
  std::uint32_t bit_;
  std::uint8_t mask_ = 0;
  std::uint8_t value_ = 0;
};

// One step of the three-or-more-pixel decision. v holds the carried state in
// its high bit and the new pixel (1 white) in its low bit; answers whether the
// step decides white.
bool StepMany(std::uint32_t& v, bool& black) {
  // When the carried state and the new pixel differ, the step decides for the colour opposite to
  // the flag and flips the flag; when they agree, it decides for their common colour.
  if (black) {
    if (v == 0) return false;
    if (v == 3) {
      v = 2;
      return true;
    }
    black = false;
    v = 2;
    return true;
  }
  if (v == 3) {
    v = 2;
    return true;
  }
  if (v == 0) return false;
  black = true;
  v = 0;
  return false;
}

void ReduceRow(const std::uint8_t* row, std::uint32_t sourceWidth, std::uint32_t width, std::uint8_t* out,
               std::uint32_t left) {
  Accumulator horizontal(sourceWidth, width);
  MaskedBitWriter writer(out, left);
  bool black = false;  // the last output pixel was black
  std::uint32_t x = 0;
  for (std::uint32_t k = 0; k < width; ++k) {
    const std::uint32_t m = horizontal.Next();
    bool white;
    if (m == 1) {
      white = PixelWhite1(row, x);
    } else if (m == 2) {
      const bool w1 = PixelWhite1(row, x), w2 = PixelWhite1(row, x + 1);
      // After black one white pixel is enough for white, and after white one black pixel is enough
      // for black.
      white = black ? (w1 || w2) : (w1 && w2);
    } else {
      std::uint32_t v = PixelWhite1(row, x) ? 2 : 0;
      white = false;
      for (std::uint32_t j = 1; j < m; ++j) {
        v = (v & 2) | (PixelWhite1(row, x + j) ? 1 : 0);
        // The last step's answer becomes the output pixel. With the flag clear, white, black,
        // black gives v 2, which decides black and clears v, then v 0, which stays black.
        white = StepMany(v, black);
      }
    }
    // For longer groups StepMany has already updated the flag.
    if (m <= 2) black = !white;
    writer.Put(white);
    x += m;
  }
  writer.Flush();
}

}  // namespace

std::int32_t DownScaleKBitmap(VPDeviceContext* context, BITMAP_OBJ* source, BITMAP_OBJ* destination,
                              const QXRECT* rect) {
  QXBITMAP* src = scaling::UsableBitmap(source, 1, 1);
  QXBITMAP* dst = scaling::UsableBitmap(destination, 1, 1);
  if (src == nullptr || dst == nullptr || rect == nullptr) return kScaleBadExtent;
  const std::int32_t left = rect->left, top = rect->top;
  const std::int32_t width = rect->right - rect->left, height = rect->bottom - rect->top;
  // These limits keep every write inside the destination and admit only reductions; equal sizes
  // are allowed.
  if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > dst->bmWidth ||
      top + height > dst->bmHeight || width > src->bmWidth || height > src->bmHeight)
    return kScaleBadExtent;
  if (context == nullptr) return -4;

  const std::uint16_t rowBytes = src->bmWidthBytes;
  WorkBlock a(context->memory, rowBytes, true);
  if (a.Result() != 0) return a.Result();
  WorkBlock b(context->memory, rowBytes, false);
  if (b.Result() != 0) return b.Result();
  // The first group has no row above it, so it is merged as if white came before.
  std::fill_n(b.Data(), rowBytes, std::uint8_t{0xFF});

  Accumulator vertical(src->bmHeight, static_cast<std::uint32_t>(height));
  const std::uint8_t* previous = b.Data();
  std::uint32_t sourceRow = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint32_t n = vertical.Next();
    const std::uint8_t* combined;
    if (n == 1) {
      combined = RowOf(src, sourceRow, 0);
    } else if (n == 2) {
      // previous may be the same buffer as the output, which works because the combiner reads each
      // byte before writing it.
      QuickVDownScaleTwoRows(RowOf(src, sourceRow, 0), RowOf(src, sourceRow + 1, 0), a.Data(), previous, rowBytes);
      combined = a.Data();
    } else {
      // b receives the running sum. It can also be previous, but only for the first destination
      // row, since previous then moves to the merged row.
      VDownScaleAnotherRow(RowOf(src, sourceRow, 0), RowOf(src, sourceRow + 1, 0), a.Data(), previous, b.Data(), 1,
                           rowBytes);
      for (std::uint32_t k = 2; k < n; ++k)
        VDownScaleAnotherRow(a.Data(), RowOf(src, sourceRow + k, 0), a.Data(), b.Data(), b.Data(), 0, rowBytes);
      combined = a.Data();
    }
    ReduceRow(combined, src->bmWidth, static_cast<std::uint32_t>(width), RowOf(dst, top + y, 0),
              static_cast<std::uint32_t>(left));
    // This is the merged row at full source width, not the reduced one, as the combiners compare
    // source columns.
    previous = combined;
    sourceRow += n;
  }
  return 0;
}

}  // namespace gdibridge
