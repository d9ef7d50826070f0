/*
 * Fills the three-plane pixel blocks that patterned brushes draw from. DrawHatch asks HatchPixel
 * about each position, ExpandMonoPattern reads a kept one-bit bitmap, and both write through
 * PutPixel. The caller owns the block and must supply 3 x width x height bytes, as nothing here
 * allocates or checks it.
 */
#include "printing/plugins/deepraster/brush_patterns.h"

#include <cstddef>

#include "printing/plugins/deepraster/band_planes.h"

namespace deepraster {

namespace {

// Scales the column to a row, so the diagonal spans a block that is not square: with 8 rows and 16
// columns, columns 6 and 7 both give row 3.
bool Forward(std::uint32_t r, std::uint32_t c, std::uint32_t rows, std::uint32_t columns) {
  return static_cast<std::uint64_t>(c) * rows / columns == r;
}
bool Backward(std::uint32_t r, std::uint32_t c, std::uint32_t rows, std::uint32_t columns) {
  return static_cast<std::uint64_t>(columns - 1 - c) * rows / columns == r;
}

void PutPixel(std::uint8_t* block, std::uint16_t width, std::uint32_t row, std::uint32_t column,
              std::uint32_t colour) {
  // Rows are packed without padding: at width 8, row 2, column 5 has its red at 2 * 24 + 5 = 53,
  // green at 61 and blue at 69.
  std::uint8_t* at = block + static_cast<std::size_t>(row) * 3 * width + column;
  for (int k = 0; k < 3; ++k) at[static_cast<std::size_t>(k) * width] = ColourByte(colour, k);
}

}  // namespace

bool HatchPixel(std::uint16_t style, std::uint32_t r, std::uint32_t c, std::uint32_t rows, std::uint32_t columns) {
  switch (style) {
    case 0: return r == 0;
    case 1: return c == 0;
    case 2: return Forward(r, c, rows, columns);
    case 3: return Backward(r, c, rows, columns);
    case 4: return r == 0 || c == 0;
    case 5: return Forward(r, c, rows, columns) || Backward(r, c, rows, columns);
    default: return false;
  }
}

void DrawHatch(std::uint16_t style, std::uint32_t colour, std::uint32_t background, std::uint16_t width,
               std::uint16_t height, std::uint8_t* block) {
  for (std::uint32_t r = 0; r < height; ++r) {
    for (std::uint32_t c = 0; c < width; ++c) {
      PutPixel(block, width, r, c, HatchPixel(style, r, c, height, width) ? colour : background);
    }
  }
}

void ExpandMonoPattern(const RPMONOPATTERN& mono, std::uint16_t width, std::uint16_t height, std::uint8_t* block) {
  if (mono.width == 0 || mono.height == 0) return;
  const std::uint32_t xScale = width / mono.width, yScale = height / mono.height;
  // A block smaller than the bitmap scales to 0, which the loops would divide by.
  if (xScale == 0 || yScale == 0) return;
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint8_t* bits = mono.Bits() + static_cast<std::size_t>(r / yScale) * mono.bytesPerRow;
    for (std::uint32_t c = 0; c < width; ++c) {
      // The high bit is the leftmost pixel: at xScale 2, column 5 reads bit 2, mask 0x20.
      const std::uint32_t bit = c / xScale;
      const bool set = (bits[bit / 8] & (0x80 >> (bit % 8))) != 0;
      PutPixel(block, width, r, c, set ? mono.colour : mono.background);
    }
  }
}

}  // namespace deepraster
