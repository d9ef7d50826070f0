/*
 * Computes the hatch bitmaps from line equations the first time one is asked for and hands out
 * pointers into that one table afterwards.
 */
#include "printing/render/bandmill/hatch_tiles.h"

#include <array>

namespace bandmill {
namespace {

// Lines 4 pixels wide through the middle of the tile, at 30 to 33.
bool OnLine(int offset) { return ((offset % 64) + 64) % 64 >= 30 && ((offset % 64) + 64) % 64 <= 33; }

bool HatchPixel(int style, int column, int row) {
  switch (style) {
    case 0: return OnLine(row);
    case 1: return OnLine(column);
    // Column minus row can be negative, which OnLine wraps: column 0, row 34 gives -34, then 30,
    // so the diagonal runs on across tile edges.
    case 2: return OnLine(column - row);
    case 3: return OnLine(column + row);
    case 4: return OnLine(row) || OnLine(column);
    default: return OnLine(column - row) || OnLine(column + row);
  }
}

std::array<std::array<std::uint8_t, 512>, kHatchStyles> BuildTiles() {
  std::array<std::array<std::uint8_t, 512>, kHatchStyles> tiles{};
  for (int s = 0; s < kHatchStyles; ++s) {
    for (int r = 0; r < 64; ++r) {
      for (int c = 0; c < 64; ++c) {
        // The leftmost pixel is the top bit: column 33 sets 0x40 in byte 4 of its row.
        if (HatchPixel(s, c, r)) tiles[s][r * 8 + c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
      }
    }
  }
  return tiles;
}

}  // namespace

// The style indexes the table directly and must be 0 to 5. The 512 bytes stay owned by the static
// table.
const std::uint8_t* HatchTile(int style) {
  static const auto tiles = BuildTiles();
  return tiles[style].data();
}

}  // namespace bandmill
