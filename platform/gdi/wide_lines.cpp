#include "platform/gdi/wide_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/scan_shapes.h"

namespace lumaro::gdi {

namespace {

// Steps of a half circle of radius r: each chord stays within a fifth of a
// pixel of the circle.
int HalfCircleSteps(double r) {
  if (r <= 0.2) return 4;
  int full = static_cast<int>(std::ceil(std::numbers::pi / std::acos(1.0 - 0.2 / r)));
  return std::clamp(full / 2, 4, 256);
}

// The band from a to b with its two round ends, its angles running one way
// (so that all bands wind alike).
void AddBand(PointF a, PointF b, double r, int steps, std::vector<PointF>* points, std::vector<int>* counts) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double dx = (b.x - a.x) / len, dy = (b.y - a.y) / len;
  const double normal = std::atan2(dx, -dy);  // the direction (-dy, dx)
  const size_t start = points->size();
  auto arc = [&](PointF centre, double from) {
    for (int i = 0; i <= steps; ++i) {
      const double t = from - std::numbers::pi * i / steps;
      points->push_back(PointF{centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
    }
  };
  arc(b, normal);                      // from b's normal side round past b
  arc(a, normal - std::numbers::pi);   // and back round past a
  counts->push_back(static_cast<int>(points->size() - start));
}

}  // namespace

Region WideLineArea(const POINT* points, size_t count, bool closed, int width, int rows_from, int rows_to) {
  if (count < 2 || width < 1 || rows_from >= rows_to) return {};
  // A point names a pixel; the pen is centred on its middle, and an even
  // width puts its extra row and column below and right, as Rectangle's
  // wide outline does.
  const double shift = width % 2 == 0 ? 1.0 : 0.5;
  const double r = width / 2.0;
  const int steps = HalfCircleSteps(r);
  std::vector<PointF> polygon;
  std::vector<int> counts;
  const size_t lines = closed ? count : count - 1;
  for (size_t i = 0; i < lines; ++i) {
    const POINT p = points[i], q = points[(i + 1) % count];
    if (p.x == q.x && p.y == q.y) continue;
    // Only bands that reach into the rows asked for.
    const double top = std::min(p.y, q.y) + shift - r, bottom = std::max(p.y, q.y) + shift + r;
    if (bottom < rows_from || top > rows_to) continue;
    AddBand(PointF{p.x + shift, p.y + shift}, PointF{q.x + shift, q.y + shift}, r, steps, &polygon, &counts);
  }
  if (counts.empty()) return {};
  int first = 0;
  RowSpans rows = PolyPolygonRowsF(polygon.data(), counts.data(), static_cast<int>(counts.size()), WINDING, rows_from,
                                   rows_to, &first);
  return Region::FromRowSpans(first, rows);
}

}  // namespace lumaro::gdi
