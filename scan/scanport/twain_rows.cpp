/*
 * Converts and reorders page rows in buffers the caller has sized, keeping each row's pad at its
 * end.
 */
#include "scan/scanport/twain_rows.h"

#include <cstring>
#include <vector>

namespace scanport {

// The buffers must not overlap: the swap writes to[3 * i] before it reads from[3 * i].
void ConvertRow(const BYTE* from, BYTE* to, std::size_t row_bytes, std::size_t stride, RowConversion conversion) {
  switch (conversion) {
    case RowConversion::kCopy: std::memcpy(to, from, row_bytes); break;
    case RowConversion::kSwapRedBlue: {
      std::size_t pixels = row_bytes / 3;
      for (std::size_t i = 0; i < pixels; ++i) {
        to[3 * i] = from[3 * i + 2];
        to[3 * i + 1] = from[3 * i + 1];
        to[3 * i + 2] = from[3 * i];
      }
      std::memcpy(to + 3 * pixels, from + 3 * pixels, row_bytes - 3 * pixels);
      break;
    }
    case RowConversion::kInvert:
      for (std::size_t i = 0; i < row_bytes; ++i) to[i] = static_cast<BYTE>(~from[i]);
      break;
  }
  // Needs stride >= row_bytes, or the unsigned difference wraps to a huge length.
  std::memcpy(to + row_bytes, from + row_bytes, stride - row_bytes);
}

void ReverseRows(BYTE* rows_start, std::size_t rows, std::size_t stride) {
  // With 0 rows, rows - 1 would wrap. Of 5 rows, 0 and 4 then 1 and 3 change places; row 2 stays.
  if (rows < 2) return;
  std::vector<BYTE> swap(stride);
  for (std::size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    BYTE* a = rows_start + top * stride;
    BYTE* b = rows_start + bottom * stride;
    std::memcpy(swap.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, swap.data(), stride);
  }
}

}  // namespace scanport
