// The span arithmetic of a row: where its walk through the source starts, and
// which output columns map inside the source. Positions are 2.30 fixed point
// (source pixels x 2^30); the walk adds the same steps the row loops add, so
// a span found here is exactly the set of columns whose samples lie inside.
#pragma once

#include <cstdint>

#include "viewer/docscope/rotate_context.h"

namespace docscope::rotate_detail {

constexpr int kFractionBits = 30;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;

struct RowWalk {
  std::int64_t x = 0, y = 0;    // position of column 0's centre
  std::int64_t dx = 0, dy = 0;  // per column: trunc(cos x 2^30), trunc(sin x 2^30)
};

// Columns first..last (inclusive); empty when first > last.
struct ColumnSpan {
  int first = 0;
  int last = -1;
  bool empty() const { return first > last; }
};

// The walk of output row `row` (memory rows). With `bilinear` the positions
// are of the sample grid's upper-left pixel, half a pixel up and left.
RowWalk StartRow(const RotateContext& ctx, int row, bool bilinear);

// Columns of [left, right] whose integer positions lie in [lowX, highX] and
// [lowY, highY].
ColumnSpan SpanWithin(const RowWalk& walk, int left, int right, int lowX, int highX, int lowY, int highY);

// The spans of one row for its loop. Nearest: `outer` covers the columns with
// a source pixel; `inner` is unused. Bilinear: `outer` covers the columns
// with any of the four samples inside, `inner` those with all four inside.
struct RowSpans {
  RowWalk walk;
  ColumnSpan outer;
  ColumnSpan inner;
};
RowSpans SpansOfRow(const RotateContext& ctx, int row, int left, int right);

// The lowest source row the row reads, or -1 when it reads none.
int LowestSourceRow(const RowSpans& spans);

}  // namespace docscope::rotate_detail
