// The bilinear row loops, one form per pixel size and product source: the
// interior, where all four samples lie inside and nothing is tested, and the
// edge zones, where each sample outside the source takes the background.
// Weights are the top 8 bits of the 30-bit fractions; products come from the
// table or are computed directly, with identical results.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "viewer/docscope/rotate_context.h"
#include "viewer/docscope/rotate_spans.h"

namespace docscope::rotate_detail {

constexpr int kWeightShift = kFractionBits - 8;

template <bool kTable>
struct Products {
  std::int32_t* const* table;
  int operator()(int weight, int difference) const {
    if constexpr (kTable) {
      return table[weight][difference];
    } else {
      return (weight * difference) >> 8;
    }
  }
};

template <bool kTable>
inline BYTE Blend(const Products<kTable>& product, int wx, int wy, int p00, int p10, int p01, int p11) {
  const int top = p00 + product(wx, p10 - p00);
  const int bottom = p01 + product(wx, p11 - p01);
  return static_cast<BYTE>(top + product(wy, bottom - top));
}

template <int kBytes, bool kTable>
void BilinearInterior(const Products<kTable>& product, const BYTE* source, int rowLength, std::int64_t x,
                      std::int64_t y, std::int64_t dx, std::int64_t dy, BYTE* out, int count) {
  for (int i = 0; i < count; ++i) {
    const BYTE* p = source + (y >> kFractionBits) * rowLength + (x >> kFractionBits) * kBytes;
    const int wx = static_cast<int>(x >> kWeightShift) & 255;
    const int wy = static_cast<int>(y >> kWeightShift) & 255;
    for (int k = 0; k < kBytes; ++k)
      out[k] = Blend(product, wx, wy, p[k], p[kBytes + k], p[rowLength + k], p[rowLength + kBytes + k]);
    out += kBytes;
    x += dx;
    y += dy;
  }
}

template <int kBytes, bool kTable>
void BilinearEdge(const Products<kTable>& product, const RotateContext& ctx, int rowLength, std::int64_t x,
                  std::int64_t y, std::int64_t dx, std::int64_t dy, BYTE* out, int count) {
  const int w = ctx.sourceWidth, h = ctx.sourceHeight;
  for (int i = 0; i < count; ++i) {
    const int ix = static_cast<int>(x >> kFractionBits), iy = static_cast<int>(y >> kFractionBits);
    const int wx = static_cast<int>(x >> kWeightShift) & 255;
    const int wy = static_cast<int>(y >> kWeightShift) & 255;
    const bool left = ix >= 0, right = ix + 1 < w, top = iy >= 0, bottom = iy + 1 < h;
    // Offsets, not pointers: the grid's first row or column may lie outside.
    const std::int64_t at = std::int64_t{iy} * rowLength + std::int64_t{ix} * kBytes;
    const BYTE* s = ctx.sourceData;
    for (int k = 0; k < kBytes; ++k) {
      const int bg = ctx.background[k];
      const int p00 = (top && left) ? s[at + k] : bg;
      const int p10 = (top && right) ? s[at + kBytes + k] : bg;
      const int p01 = (bottom && left) ? s[at + rowLength + k] : bg;
      const int p11 = (bottom && right) ? s[at + rowLength + kBytes + k] : bg;
      out[k] = Blend(product, wx, wy, p00, p10, p01, p11);
    }
    out += kBytes;
    x += dx;
    y += dy;
  }
}

}  // namespace docscope::rotate_detail
