// The pattern blocks of realised brushes: hatches drawn by their rules at any
// size, and one-bit patterns expanded (and recoloured) from the kept bits.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/rp_capabilities.h"

// A one-bit pattern brush's bitmap as realised: its colours, its size and
// its rows of bits (bytesPerRow each), which follow the header.
struct RPMONOPATTERN {
  std::uint32_t colour;      // of the set bits
  std::uint32_t background;  // of the clear bits
  std::uint16_t width;
  std::uint16_t height;
  std::uint16_t bytesPerRow;
  std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  const std::uint8_t* Bits() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
};
// The header size the interface quotes.
inline constexpr std::uint32_t kRPMonoPatternHeaderSize = 14;

namespace deepraster {

// Whether pixel (row, column) of a hatch of `rows` x `columns` is set, by the
// rules of the six hatch styles; false for other styles.
bool HatchPixel(std::uint16_t style, std::uint32_t row, std::uint32_t column, std::uint32_t rows,
                std::uint32_t columns);

// Writes the hatch into a pattern block of the brush's size: set pixels in
// `colour`, the others in `background`.
void DrawHatch(std::uint16_t style, std::uint32_t colour, std::uint32_t background, std::uint16_t width,
               std::uint16_t height, std::uint8_t* block);

// Expands the kept bits into the block of width x height pixels (each bit
// width / pattern width columns, each row height / pattern height rows).
void ExpandMonoPattern(const RPMONOPATTERN& mono, std::uint16_t width, std::uint16_t height, std::uint8_t* block);

// Whether a brush has a pattern to draw from: a style other than solid with
// a block of a nonzero size. Any other brush draws in its colour.
inline bool HasPattern(const RPBRUSH* brush) {
  return brush != nullptr && brush->style != 0 && brush->pattern != nullptr && brush->patternWidth > 0 &&
         brush->patternHeight > 0;
}

}  // namespace deepraster
