// One-bit cells of any size a row at a time: the source rows of a cell's
// band spread out to a count of black per pixel, then each cell's counts
// summed, without a call per cell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imagekit/scale.h"

namespace lumaro::kit {

// Paints the cells of `area`, shrunk or enlarged by any factor: each value
// v (0 black .. 255 white) is written as `colours[v]`, a Pixel of one byte
// (grey values or palette indexes) or four (BGRX), in rows `stride` bytes
// apart from `first`. Answers false and writes nothing when a cell is more
// than 255 rows high, leaving the caller to count cells one by one. Made for
// std::uint8_t and std::uint32_t pixels.
template <class Pixel>
bool SpreadCells(const BitSource& src, const CellArea& area, CellRule rule, const Pixel colours[256],
                 std::uint8_t* first, std::ptrdiff_t stride);

}  // namespace lumaro::kit
