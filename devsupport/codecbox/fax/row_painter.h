// Paints a bilevel row (1 = black, most significant bit first) from its
// changing elements: from their list, or from their flips, a bit per change
// in words of 64 pixels, the first pixel in the top bit.
#pragma once

#include <cstdint>

namespace codecbox {

// Rows with at most this many changes are cheaper painted from their list.
inline constexpr int kFewChanges = 8;

// Words of flips a row of `width` pixels needs.
constexpr int FlipWords(int width) { return (width + 63) / 64; }

// Sets or clears the flip of pixel `at`.
inline void ToggleFlip(std::uint64_t* flips, int at) {
  flips[at >> 6] ^= (std::uint64_t{1} << 63) >> (at & 63);
}

// Paints `count` ascending changes below `width` into `row`.
void PaintChanges(std::uint8_t* row, int width, const std::int32_t* changes, int count);

// Paints the row whose changes `flips` holds, and clears the flips. Writes
// nothing past the row's bytes.
void PaintFlips(std::uint8_t* row, int width, std::uint64_t* flips);

}  // namespace codecbox
