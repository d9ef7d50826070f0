/*
 * Turns ellipses and polygons into rows of half-open pixel spans, taking a pixel when its centre
 * lies inside the figure. Polygons, whether their points are whole or fractional, pass through
 * EdgesOf, which sorts their edges by upper end, and then Scan, which relies on that order to walk
 * down the rows with a list of active edges. A row without pixels still gets an empty entry, so
 * entry i stands for the first row plus i.
 */
#include "platform/gdi/scan_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

RowSpans EllipseRows(int left, int top, int right, int bottom) {
  RowSpans rows;
  if (right <= left || bottom <= top) return rows;
  double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  for (int y = top; y < bottom; ++y) {
    double dy = (y + 0.5 - cy) / ry;
    double k = 1.0 - dy * dy;
    std::vector<std::pair<int, int>> row;
    if (k >= 0) {
      double half = rx * std::sqrt(k);
      // The 1e-9 keeps a centre lying exactly on the curve inside despite rounding. For the box
      // 0..4 by 0..4, row 0 has half = 1.32, so x0 = ceil(0.18) = 1 and x1 = floor(2.82) + 1 = 3:
      // pixels 1 and 2.
      int x0 = static_cast<int>(std::ceil(cx - half - 0.5 - 1e-9));
      int x1 = static_cast<int>(std::floor(cx + half - 0.5 + 1e-9)) + 1;
      x0 = std::max(x0, left);
      x1 = std::min(x1, right);
      if (x0 < x1) row.emplace_back(x0, x1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

RowSpans PolygonRows(const POINT* points, int count, int fill_mode, int* first_row) {
  return PolyPolygonRows(points, &count, 1, fill_mode, first_row);
}

namespace {

// Since a.y < b.y strictly holds, Scan can divide by the height of an edge.
struct Edge {
  PointF a;  // the upper end
  PointF b;
  int dir;   // +1 where the figure runs down, -1 up
};

// Edges of the figures, horizontal ones left out, sorted by their upper end.
std::vector<Edge> EdgesOf(const PointF* points, const int* counts, int figures) {
  std::vector<Edge> edges;
  int at = 0;
  for (int f = 0; points && f < figures; ++f) {
    int count = counts[f];
    if (count >= 3)
      for (int i = 0; i < count; ++i) {
        PointF a = points[at + i], b = points[at + (i + 1) % count];
        if (a.y == b.y) continue;
        // The direction has to be taken before the swap, which loses it.
        int dir = b.y > a.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        edges.push_back({a, b, dir});
      }
    // Figures too short to fill still move the offset on, or the later ones would read the wrong
    // points.
    at += count > 0 ? count : 0;
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.a.y < q.a.y; });
  return edges;
}

// Rows top..bottom-1 sampled at their centres; only the edges a row crosses
// are looked at.
RowSpans Scan(const std::vector<Edge>& edges, int fill_mode, int top, int bottom) {
  RowSpans rows;
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<size_t> active;
  std::vector<Crossing> xs;
  size_t next = 0;
  for (int y = top; y < bottom; ++y) {
    double yc = y + 0.5;
    while (next < edges.size() && edges[next].a.y <= yc) active.push_back(next++);
    xs.clear();
    size_t kept = 0;
    for (size_t i : active) {
      const Edge& e = edges[i];
      // An edge counts for a.y <= yc < b.y, so a corner shared by two edges running on downwards
      // gives one crossing, not two.
      if (e.b.y <= yc) continue;  // ended above this row
      // Compacts the list in place; kept never passes the element being read.
      active[kept++] = i;
      xs.push_back({e.a.x + (yc - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y), e.dir});
    }
    active.resize(kept);
    std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
    std::vector<std::pair<int, int>> row;
    // Crossings far outside any bitmap are held where an int holds them.
    auto column = [](double x) { return static_cast<int>(std::clamp(std::ceil(x - 0.5), -1073741824.0, 1073741824.0)); };
    auto add = [&](double xa, double xb) {
      int x0 = column(xa);
      int x1 = column(xb);
      if (x0 < x1) row.emplace_back(x0, x1);
    };
    // With crossings of directions +1 +1 -1 -1 the winding rule fills all three gaps, as spans
    // that touch, while the alternate rule fills the first and third and leaves a hole.
    if (fill_mode == WINDING) {
      int winding = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        winding += xs[i].dir;
        if (winding != 0) add(xs[i].x, xs[i + 1].x);
      }
    } else {
      for (size_t i = 0; i + 1 < xs.size(); i += 2) add(xs[i].x, xs[i + 1].x);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

RowSpans PolyPolygonRows(const POINT* points, const int* counts, int figures, int fill_mode, int* first_row) {
  *first_row = 0;
  int total = 0;
  for (int f = 0; points && f < figures; ++f) total += counts[f] > 0 ? counts[f] : 0;
  std::vector<PointF> p;
  p.reserve(static_cast<size_t>(total));
  // All points are copied, those of skipped figures too, so that the offsets in EdgesOf still
  // match counts.
  for (int i = 0; i < total; ++i) p.push_back(PointF{static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
  // The rows from the highest to the lowest point of the figures that count.
  bool any = false;
  int top = 0, bottom = 0, at = 0;
  for (int f = 0; points && f < figures; ++f) {
    int count = counts[f];
    if (count >= 3)
      for (int i = 0; i < count; ++i) {
        int y = points[at + i].y;
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
      }
    at += count > 0 ? count : 0;
  }
  if (!any) return {};
  *first_row = top;
  return Scan(EdgesOf(p.data(), counts, figures), fill_mode, top, bottom);
}

RowSpans PolyPolygonRowsF(const PointF* points, const int* counts, int figures, int fill_mode, int row_from,
                          int row_to, int* first_row) {
  *first_row = row_from;
  std::vector<Edge> edges = EdgesOf(points, counts, figures);
  if (edges.empty()) return {};
  double low = edges[0].b.y, high = edges[0].a.y;
  // The sort gives the highest point at once, but the lowest may belong to any edge.
  for (const Edge& e : edges) low = std::max(low, e.b.y);
  // Rows whose centres lie within the figures' height, cut to the rows asked for.
  double top_row = std::ceil(high - 0.5), bottom_row = std::ceil(low - 0.5);
  // The limits are compared as doubles and cast only once they are within the rows asked for, so
  // far-off points cannot overflow an int. Heights 1.2 to 3.7 give 1 and 4: rows 1 to 3.
  int top = top_row < row_from ? row_from : static_cast<int>(std::min<double>(top_row, row_to));
  int bottom = bottom_row > row_to ? row_to : static_cast<int>(std::max<double>(bottom_row, row_from));
  *first_row = top;
  if (top >= bottom) return {};
  return Scan(edges, fill_mode, top, bottom);
}

}  // namespace lumaro::gdi
