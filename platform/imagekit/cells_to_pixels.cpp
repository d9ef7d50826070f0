// One-bit cells straight into 32-bit pixels.
#include "platform/imagekit/cells_to_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/imagekit/spread_cells.h"
#include "platform/imagekit/whole_cells.h"

namespace lumaro::kit {

// Offers the area to WholeFactorCells, then to SpreadCells, and is done as soon as one answers
// true. Otherwise ScaleCells writes one byte per pixel into a buffer of 32 rows, reused for each
// band, and each byte picks its entry in colours.
void CellsToPixels(const BitSource& src, const CellArea& a, CellRule rule, const std::uint32_t colours[256],
                   const PixelRows& out) {
  if (WholeFactorCells(src, a, rule, colours, out.first, out.stride) ||
      SpreadCells(src, a, rule, colours, out.first, out.stride))
    return;
  // Cells of more than 255 rows: their values a band at a time, then their colours.
  constexpr int kBand = 32;
  std::vector<std::uint8_t> values(static_cast<size_t>(a.out_w) * kBand);
  for (int y = 0; y < a.out_h; y += kBand) {
    // The last band may be short: out_h 70 gives bands of 32, 32 and 6 rows.
    const int rows = std::min(kBand, a.out_h - y);
    ScaleCells(src, a.src_left, a.src_top, a.src_w, a.src_h, a.dst_w, a.dst_h, a.first_x, a.first_y + y, a.out_w, rows,
               rule, values.data(), a.out_w);
    for (int r = 0; r < rows; ++r) {
      // The offset is signed because stride is negative in bottom-up memory.
      auto* o = out.first + static_cast<std::ptrdiff_t>(y + r) * out.stride;
      const std::uint8_t* v = values.data() + static_cast<size_t>(r) * a.out_w;
      for (int i = 0; i < a.out_w; ++i) std::memcpy(o + static_cast<size_t>(i) * 4, &colours[v[i]], 4);
    }
  }
}

}  // namespace lumaro::kit
