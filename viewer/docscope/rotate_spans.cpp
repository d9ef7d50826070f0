// Row walks and spans, in exact integer arithmetic over the walk's positions.
#include "viewer/docscope/rotate_spans.h"

#include <algorithm>
#include <cmath>

namespace docscope::rotate_detail {
namespace {

// C++ division rounds toward zero, so a negative quotient with a remainder goes one lower: -7 / 2
// gives -3 and becomes -4. CeilDiv negates twice around this, so CeilDiv(7, 2) is 4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Columns k with low <= floor((start + k * step) / 2^30) <= high.
void Narrow(std::int64_t start, std::int64_t step, int low, int high, std::int64_t& first, std::int64_t& last) {
  const std::int64_t lo = std::int64_t{low} * kOne;
  // The bound takes in the whole of the last pixel: with high = 3 it is 4 * 2^30 - 1, the last
  // position that still floors to 3.
  const std::int64_t hi = std::int64_t{high} * kOne + (kOne - 1);
  if (step > 0) {
    first = std::max(first, CeilDiv(lo - start, step));
    last = std::min(last, FloorDiv(hi - start, step));
  } else if (step < 0) {
    // A negative step runs from hi down to lo, so the bounds swap and the signs turn to keep the
    // divisor positive.
    first = std::max(first, CeilDiv(start - hi, -step));
    last = std::min(last, FloorDiv(start - lo, -step));
  } else if (start < lo || start > hi) {
    // With no step every column has the same position, so one outside the range empties the whole
    // span.
    last = first - 1;
  }
}

std::int64_t Fixed(double value) { return static_cast<std::int64_t>(std::floor(value * double(kOne))); }

}  // namespace

RowWalk StartRow(const RotateContext& ctx, int row, bool bilinear) {
  const double c = ctx.cosine, s = ctx.sine;
  const double X = 0.5 - ctx.originX, Y = row + 0.5 - ctx.originY;
  const double half = bilinear ? 0.5 : 0.0;
  RowWalk walk;
  walk.x = Fixed(X * c - Y * s - half);
  walk.y = Fixed(X * s + Y * c - half);
  walk.dx = static_cast<std::int64_t>(double(ctx.cosine) * double(kOne));
  walk.dy = static_cast<std::int64_t>(double(ctx.sine) * double(kOne));
  return walk;
}

ColumnSpan SpanWithin(const RowWalk& walk, int left, int right, int lowX, int highX, int lowY, int highY) {
  std::int64_t first = left, last = right;
  if (lowX > highX || lowY > highY) return ColumnSpan{};
  Narrow(walk.x, walk.dx, lowX, highX, first, last);
  Narrow(walk.y, walk.dy, lowY, highY, first, last);
  if (first > last) return ColumnSpan{};
  return ColumnSpan{static_cast<int>(first), static_cast<int>(last)};
}

RowSpans SpansOfRow(const RotateContext& ctx, int row, int left, int right) {
  const int w = ctx.sourceWidth, h = ctx.sourceHeight;
  RowSpans spans;
  if (ctx.smoothing) {
    spans.walk = StartRow(ctx, row, true);
    spans.outer = SpanWithin(spans.walk, left, right, -1, w - 1, -1, h - 1);
    // The four samples reach one pixel right and down, so the upper-left one stops at w - 2 and h
    // - 2; outer begins at -1 because its neighbour is then pixel 0. A source one pixel wide gives
    // 0..-1, an empty inner span.
    spans.inner = SpanWithin(spans.walk, left, right, 0, w - 2, 0, h - 2);
  } else {
    spans.walk = StartRow(ctx, row, false);
    spans.outer = SpanWithin(spans.walk, left, right, 0, w - 1, 0, h - 1);
  }
  return spans;
}

int LowestSourceRow(const RowSpans& spans) {
  if (spans.outer.empty()) return -1;
  const auto rowAt = [&](int column) {
    return static_cast<int>((spans.walk.y + column * spans.walk.dy) >> kFractionBits);
  };
  // The source row changes evenly along the span, so its lowest value is at an end. A bilinear
  // span can begin at row -1, hence the clamp to 0.
  const int lowest = std::min(rowAt(spans.outer.first), rowAt(spans.outer.last));
  return std::max(lowest, 0);
}

}  // namespace docscope::rotate_detail
