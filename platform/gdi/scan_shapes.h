// Rows of pixels covered by an ellipse or a polygon, sampled at pixel centres
// (so right and bottom edges stay outside, as Windows fills them). Used both
// to fill the shapes and to make regions of them.
#pragma once

#include <utility>
#include <vector>

#include "platform/base/wintypes.h"

namespace lumaro::gdi {

using RowSpans = std::vector<std::vector<std::pair<int, int>>>;

// Rows top..bottom-1 of the ellipse inscribed in [left, right) x [top, bottom).
RowSpans EllipseRows(int left, int top, int right, int bottom);

// Rows of a polygon from *first_row on (set to the top row), with the
// alternate or winding rule.
RowSpans PolygonRows(const POINT* points, int count, int fill_mode, int* first_row);
// The same for several closed figures filled as one (`counts` points each,
// one after another in `points`); figures of fewer than 3 points add nothing.
RowSpans PolyPolygonRows(const POINT* points, const int* counts, int figures, int fill_mode, int* first_row);

// A point between pixel corners: pixel (x, y) is sampled at (x + 0.5, y + 0.5).
struct PointF {
  double x;
  double y;
};
// Rows of figures of fractional points filled as one, only the rows
// [row_from, row_to) of them; *first_row is the first row returned.
RowSpans PolyPolygonRowsF(const PointF* points, const int* counts, int figures, int fill_mode, int row_from,
                          int row_to, int* first_row);

}  // namespace lumaro::gdi
