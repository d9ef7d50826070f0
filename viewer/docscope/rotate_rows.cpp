// Dispatch of a row to the loops of its pixel size and filter.
#include "viewer/docscope/rotate_rows.h"

#include <cstring>

#include "viewer/docscope/rotate_bilinear.h"
#include "viewer/docscope/rotate_nearest.h"
#include "viewer/docscope/rotate_spans.h"

namespace docscope::rotate_detail {
namespace {

// Direct products measured faster than the table's look-ups (the table's
// half megabyte competes with the source for the cache); both give the same
// bytes. The table stays selectable so that the benchmark can show both.
bool g_products_from_table = false;

template <int kBytes>
void Fill(const RotateContext& ctx, BYTE* out, int count) {
  if constexpr (kBytes == 1) {
    if (count > 0) std::memset(out, ctx.background[0], static_cast<std::size_t>(count));
  } else {
    for (int i = 0; i < count; ++i, out += 3) {
      out[0] = ctx.background[0];
      out[1] = ctx.background[1];
      out[2] = ctx.background[2];
    }
  }
}

template <int kBytes, bool kTable>
void BilinearRow(const RotateContext& ctx, const RowSpans& spans, int left, BYTE* out) {
  const Products<kTable> product{ctx.productTable};
  const RowWalk& walk = spans.walk;
  const int rowLength = ctx.sourceRowLength;
  const auto edge = [&](int from, int to) {
    if (from > to) return;
    BilinearEdge<kBytes, kTable>(product, ctx, rowLength, walk.x + from * walk.dx, walk.y + from * walk.dy,
                                 walk.dx, walk.dy, out + (from - left) * kBytes, to - from + 1);
  };
  const ColumnSpan& outer = spans.outer;
  const ColumnSpan& inner = spans.inner;
  if (inner.empty()) {
    edge(outer.first, outer.last);
    return;
  }
  edge(outer.first, inner.first - 1);
  BilinearInterior<kBytes, kTable>(product, ctx.sourceData, rowLength, walk.x + inner.first * walk.dx,
                                   walk.y + inner.first * walk.dy, walk.dx, walk.dy,
                                   out + (inner.first - left) * kBytes, inner.last - inner.first + 1);
  edge(inner.last + 1, outer.last);
}

template <int kBytes>
void Row(const RotateContext& ctx, int row, int left, int right, BYTE* out) {
  const RowSpans spans = SpansOfRow(ctx, row, left, right);
  if (spans.outer.empty()) {
    Fill<kBytes>(ctx, out, right - left + 1);
    return;
  }
  Fill<kBytes>(ctx, out, spans.outer.first - left);
  if (!ctx.smoothing) {
    const RowWalk& walk = spans.walk;
    NearestRun<kBytes>(ctx.sourceData, ctx.sourceRowLength, walk.x + spans.outer.first * walk.dx,
                       walk.y + spans.outer.first * walk.dy, walk.dx, walk.dy,
                       out + (spans.outer.first - left) * kBytes, spans.outer.last - spans.outer.first + 1);
  } else if (ctx.productTableReady && g_products_from_table) {
    BilinearRow<kBytes, true>(ctx, spans, left, out);
  } else {
    BilinearRow<kBytes, false>(ctx, spans, left, out);
  }
  Fill<kBytes>(ctx, out + (spans.outer.last + 1 - left) * kBytes, right - spans.outer.last);
}

}  // namespace

void TakeProductsFromTable(bool fromTable) { g_products_from_table = fromTable; }

void ProduceRow(const RotateContext& ctx, int row, int left, int right, BYTE* out) {
  if (ctx.bytesPerPixel == 3) {
    Row<3>(ctx, row, left, right, out);
  } else {
    Row<1>(ctx, row, left, right, out);
  }
}

}  // namespace docscope::rotate_detail
