// One-bit cells painted straight into 32-bit pixel rows: the cells of
// ScaleCells, each value v (0 black .. 255 white) written as colours[v].
#pragma once

#include <cstdint>

#include "platform/imagekit/direct_pixels.h"
#include "platform/imagekit/scale.h"

namespace lumaro::kit {

// Whole factors go through WholeFactorCells, other sizes through
// SpreadCells, cells of more than 255 rows through their values a band of
// rows at a time.
void CellsToPixels(const BitSource& src, const CellArea& area, CellRule rule, const std::uint32_t colours[256],
                   const PixelRows& out);

}  // namespace lumaro::kit
