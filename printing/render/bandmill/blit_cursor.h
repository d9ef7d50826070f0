// The band position of a line's or a glyph's current pixel: its page column
// and row and the address of that row in the band bitmap, moved row by row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bandmill {

struct RenderContext;

struct BlitCursor {
  std::int16_t x = 0;           // page column
  std::int16_t y = 0;           // page row
  std::uint8_t* row = nullptr;  // row y's first byte; null while y is outside the band's rows
  std::uint16_t stride = 0;     // bytes from one band row to the next (planes x bytes per plane row)
  // The band's rows: the first page row held, the rows held, and where they lie.
  std::int32_t top = 0;
  std::int32_t rows = 0;
  std::uint8_t* bits = nullptr;

  bool InRows() const { return row != nullptr; }
  // Moves by `dy` rows (a line's steps move by -1, 0 or 1).
  void MoveRows(int dy) {
    y = static_cast<std::int16_t>(y + dy);
    Locate();
  }
  void Locate() {
    const std::int32_t r = static_cast<std::int32_t>(y) - top;
    row = r >= 0 && r < rows ? bits + static_cast<std::size_t>(r) * stride : nullptr;
  }
};

// Starts the cursor at (column, row) of the context's band: rows outside the
// band's rows (bandRect, and no more than the bitmap holds) have no address.
void SetBlitCursor(const RenderContext* context, BlitCursor* cursor, std::int16_t column, std::int16_t row);

}  // namespace bandmill
