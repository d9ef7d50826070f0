// Finds the changing elements of a bilevel row: the positions where a pixel's
// colour differs from the one before it, the first pixel compared with white.
#pragma once

#include <cstdint>

namespace codecbox {

// The byte the scanner expects just past the row's last byte: it holds both
// colours in its leading bits, so every scan stops there at the latest.
inline constexpr std::uint8_t kFaxScanSentinel = 0x55;

// Writes the changing elements of `row` (width pixels, 1 = black, most
// significant bit first) into `changes`, in order, and returns their count
// (at most width). The buffer must hold 8 bytes past the row's (width + 7) / 8
// bytes, the first of them kFaxScanSentinel; bits past the width in the last
// byte are ignored.
int FaxFindChanges(const std::uint8_t* row, int width, std::int32_t* changes);

}  // namespace codecbox
