// The nearest-pixel row loop, one form per pixel size: copies the source pixel
// under each column's centre while the position walks in 2.30 fixed point.
// The span is known to lie inside the source, so nothing is tested.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "viewer/docscope/rotate_spans.h"

namespace docscope::rotate_detail {

template <int kBytes>
void NearestRun(const BYTE* source, int rowLength, std::int64_t x, std::int64_t y, std::int64_t dx,
                std::int64_t dy, BYTE* out, int count) {
  for (int i = 0; i < count; ++i) {
    const BYTE* p = source + (y >> kFractionBits) * rowLength + (x >> kFractionBits) * kBytes;
    out[0] = p[0];
    if constexpr (kBytes == 3) {
      out[1] = p[1];
      out[2] = p[2];
    }
    out += kBytes;
    x += dx;
    y += dy;
  }
}

}  // namespace docscope::rotate_detail
