// Finds the changing elements of a bilevel row: the positions where a pixel's
// colour differs from the one before it, the first pixel compared with white.
#pragma once

#include <cstdint>

namespace codecbox {

// Writes the changing elements of `row` (width pixels, 1 = black, most
// significant bit first) into `changes`, in order, and returns their count
// (at most width). The row is read 64 pixels at a time, so its buffer must
// hold 7 bytes past the row's (width + 7) / 8 bytes; whatever lies past the
// width is ignored.
int FaxFindChanges(const std::uint8_t* row, int width, std::int32_t* changes);

}  // namespace codecbox
