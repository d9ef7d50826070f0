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

RowSpans PolyPolygonRows(const POINT* points, const int* counts, int figures, int fill_mode, int* first_row) {
  RowSpans rows;
  *first_row = 0;
  struct Edge {
    POINT a;
    POINT b;
  };
  std::vector<Edge> edges;
  int at = 0;
  for (int f = 0; points && f < figures; ++f) {
    int count = counts[f];
    if (count >= 3)
      for (int i = 0; i < count; ++i) edges.push_back({points[at + i], points[at + (i + 1) % count]});
    at += count > 0 ? count : 0;
  }
  if (edges.empty()) return rows;
  int top = edges[0].a.y, bottom = edges[0].a.y;
  for (const Edge& e : edges) {
    top = std::min<int>(top, e.a.y);
    bottom = std::max<int>(bottom, e.a.y);
  }
  *first_row = top;
  struct Crossing {
    double x;
    int dir;
  };
  for (int y = top; y < bottom; ++y) {
    double yc = y + 0.5;
    std::vector<Crossing> xs;
    for (const Edge& e : edges) {
      POINT a = e.a, b = e.b;
      if (a.y == b.y) continue;
      int dir = b.y > a.y ? 1 : -1;
      if (a.y > b.y) std::swap(a, b);
      if (yc < a.y || yc >= b.y) continue;
      xs.push_back({a.x + (yc - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y), dir});
    }
    std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
    std::vector<std::pair<int, int>> row;
    auto add = [&](double xa, double xb) {
      int x0 = static_cast<int>(std::ceil(xa - 0.5));
      int x1 = static_cast<int>(std::ceil(xb - 0.5));
      if (x0 < x1) row.emplace_back(x0, x1);
    };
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

}  // namespace lumaro::gdi
