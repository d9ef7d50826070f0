// One-bit cells painted straight into 32-bit pixel rows: the cells of
// ScaleCells, each value v (0 black .. 255 white) written as colours[v].
#pragma once

#include <cstdint>

#include "platform/imagekit/direct_pixels.h"
#include "platform/imagekit/scale.h"

namespace lumaro::kit {

// Which cells: as ScaleCells's arguments of the same names.
struct CellArea {
  int src_left, src_top, src_w, src_h;  // the source rectangle
  int dst_w, dst_h;                     // the size it is painted at
  int first_x, first_y, out_w, out_h;   // the part of that size made
};

// Full size and shrinking by a whole factor of 2, 4 or 8 across (any whole
// factor down) go through tables turning a source byte, or the sum of a
// cell's rows of bytes, into the pixels it makes; other sizes through the
// cells' values a band of rows at a time.
void CellsToPixels(const BitSource& src, const CellArea& area, CellRule rule, const std::uint32_t colours[256],
                   const PixelRows& out);

}  // namespace lumaro::kit
