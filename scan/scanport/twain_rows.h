// The rows of a page as the transfers hand them over: one row converted for
// the application (red, green, blue; bi-level or grey inverted), and rows
// put in the other order.
#pragma once

#include <cstddef>

#include "platform/windows.h"

namespace scanport {

enum class RowConversion { kCopy, kSwapRedBlue, kInvert };

// Copies `stride` bytes from `from` to `to`; the first `row_bytes` of them
// converted (the pad as it stands).
void ConvertRow(const BYTE* from, BYTE* to, std::size_t row_bytes, std::size_t stride, RowConversion conversion);

// Reverses the order of `rows` rows of `stride` bytes in place.
void ReverseRows(BYTE* rows_start, std::size_t rows, std::size_t stride);

}  // namespace scanport
