// Lookup tables of the bilevel scalers. Pixels are bits, 1 = black, the
// leftmost pixel in the most significant bit.
#pragma once

#include <array>
#include <cstdint>

namespace codecbox {

struct BilevelTables {
  // A byte's 8 pixels widened to n = 10, 12, 14, 16 pixels, left-aligned in 16 bits
  // (index 3 is the doubling table).
  std::array<std::array<std::uint16_t, 256>, 4> stretch;
  // A byte's 8 pixels reduced to k = 4, 5, 6, 7 pixels, left-aligned in 8 bits;
  // an output pixel is black when any input pixel it covers is.
  std::array<std::array<std::uint8_t, 256>, 4> shrink;
  // 0xFF for the byte patterns of a dropped row that are merged into the next.
  std::array<std::uint8_t, 256> merge;
  // Smoothing of a pixel pair into three pixels, indexed by the neighbourhood
  // (PatternIndex). Bits 0-2: the middle (or only) output row, left pixel in bit
  // 2; bits 3-5: the row above; bits 6-8: the row below.
  std::array<std::uint16_t, 4096> pattern3;
  // Two output rows: bits 0-2 the upper row, bits 3-5 the lower.
  std::array<std::uint16_t, 4096> pattern2;
};

const BilevelTables& Tables();

// The 12-bit neighbourhood of a pair: for the previous, current and next row,
// four pixels (left neighbour, the pair, right neighbour), previous row highest.
inline unsigned PatternIndex(unsigned prev4, unsigned cur4, unsigned next4) {
  return (prev4 << 8) | (cur4 << 4) | next4;
}

}  // namespace codecbox
