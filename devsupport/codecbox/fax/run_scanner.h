// Finds the changing elements of a bilevel row: the positions where a pixel's
// colour differs from the one before it, the first pixel compared with white.
#pragma once

#include <cstdint>

namespace codecbox {

// Writes the changing elements of `row` (width pixels, 1 = black, most
// significant bit first) into `changes`, in order, and returns their count
// (at most width). Reads the row's (width + 7) / 8 bytes and nothing past
// them; whatever lies past the width in its last byte is ignored.
int FaxFindChanges(const std::uint8_t* row, int width, std::int32_t* changes);

// Whether the row's pixels are all white (bits past the width ignored).
bool FaxRowIsWhite(const std::uint8_t* row, int width);

}  // namespace codecbox
