// One-bit cells of whole shrink factors by byte tables: a source byte, or
// the sum of a cell's rows of bytes, turned into the pixels it makes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imagekit/scale.h"

namespace lumaro::kit {

// The cells of `area` at full size or shrunk by a whole factor of 2, 4 or 8
// across and any whole factor down, each value v (0 black .. 255 white)
// written as `colours[v]`: one byte or four a pixel, rows `stride` bytes
// apart from `first`. False, writing nothing, for other factors or when the
// cells are too large for a table: the caller counts them one by one.
bool WholeFactorCells(const BitSource& src, const CellArea& area, CellRule rule, const std::uint8_t colours[256],
                      std::uint8_t* first, std::ptrdiff_t stride);
bool WholeFactorCells(const BitSource& src, const CellArea& area, CellRule rule, const std::uint32_t colours[256],
                      std::uint8_t* first, std::ptrdiff_t stride);

}  // namespace lumaro::kit
