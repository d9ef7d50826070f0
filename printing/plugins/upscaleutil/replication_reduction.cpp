// Reducing a measured picture to one pixel per block, and the two-pixel
// border that resolution synthesis takes as its margin.
#include <cstring>

#include "printing/plugins/upscaleutil/upscaleutil.h"

// Takes the top left pixel of each block that SetReplicationArrays measured; `state` must still
// hold the counts belonging to these two arrays.
std::int32_t DownSampleDIB(ResSynState* state, const std::uint16_t* columns, const std::uint16_t* rows,
                           const std::uint8_t* sourceTop, std::uint8_t* destination, std::int32_t sourceStride,
                           std::int32_t destinationStride) {
  if (state == nullptr || columns == nullptr || rows == nullptr || sourceTop == nullptr || destination == nullptr) {
    return 0;
  }
  // rows[0] is an offset to the first block, not a block height. When no block was put into the
  // list, it holds the whole height and verticalBlock is 1, so it is not used.
  std::uint32_t y = state->verticalBlock == 1 ? 0 : rows[0];
  for (std::uint16_t i = 0; i < state->rowCount; ++i) {
    // Later entries are the heights of the blocks before: rows of 0, 4, 5 read source rows 0, 4
    // and 9.
    if (i > 0) y += rows[i];
    const std::uint8_t* source = sourceTop - static_cast<std::ptrdiff_t>(sourceStride) * y;
    // The reduced picture is bottom-up like its source.
    std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(destinationStride) * (state->rowCount - 1 - i);
    std::uint32_t x = 0;
    for (std::uint16_t j = 0; j < state->columnCount; ++j) {
      std::memcpy(out + 3 * j, source + 3 * x, 3);
      x += columns[j];
    }
  }
  return 0;
}

// `destination` must hold rows + 4 rows of columns + 4 pixels and not overlap `source`. DoResSyn
// leaves out two pixels on each side, so 100 rows become 104 here and 200 after doubling.
std::int32_t AddPixelBorder(void*, std::uint16_t rows, std::uint16_t columns, const std::uint8_t* source,
                            std::uint8_t* destination, std::int32_t sourceStride, std::int32_t destinationStride) {
  if (source == nullptr || destination == nullptr || rows == 0 || columns == 0) return 0;
  auto row = [&](std::uint32_t r) { return destination + static_cast<std::ptrdiff_t>(destinationStride) * r; };
  for (std::uint16_t r = 0; r < rows; ++r) {
    const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(sourceStride) * r;
    std::uint8_t* out = row(r + 2u);
    std::memcpy(out, in, 3);
    std::memcpy(out + 3, in, 3);
    std::memcpy(out + 6, in, 3u * columns);
    std::memcpy(out + 6 + 3 * columns, in + 3 * (columns - 1), 3);
    std::memcpy(out + 9 + 3 * columns, in + 3 * (columns - 1), 3);
  }
  // The side borders are already in place, so copying whole rows fills the corners too. With a
  // single source row, both edges repeat row 2.
  const std::size_t bytes = 3u * (columns + 4u);
  std::memcpy(row(0), row(2), bytes);
  std::memcpy(row(1), row(2), bytes);
  std::memcpy(row(rows + 2u), row(rows + 1u), bytes);
  std::memcpy(row(rows + 3u), row(rows + 1u), bytes);
  return 0;
}
