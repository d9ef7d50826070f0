// Hits against an outside judge: which pixels of a line's and a
// pentagram's bounds the objects say they meet, beside cairo's even-odd
// fill of the same outline without antialiasing. They agree but on the
// one-pixel boundary.
#include <cairo.h>

#include <cmath>

#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

using HitsOracleTest = DrawObjTest;

// cairo's even-odd fill of `points` as a grid of covered pixels over `bounds`.
std::vector<bool> CairoCoverage(const std::vector<POINT>& points, const CRect& bounds) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, bounds.Width(), bounds.Height());
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_translate(cr, -bounds.left, -bounds.top);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_surface_flush(surface);
  std::vector<bool> covered;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < bounds.Height(); ++y)
    for (int x = 0; x < bounds.Width(); ++x) covered.push_back(data[y * stride + x] != 0);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return covered;
}

// Pixels where the object and cairo disagree, away from cairo's boundary.
int Disagreements(CDrawObj& object, const std::vector<POINT>& outline, const CRect& bounds) {
  const std::vector<bool> judge = CairoCoverage(outline, bounds);
  const int w = bounds.Width(), h = bounds.Height();
  const auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && judge[static_cast<size_t>(y * w + x)]; };
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || at(x + dx, y + dy) != at(x, y);
      if (edge) continue;
      const bool ours = object.Intersects(CRect(bounds.left + x, bounds.top + y, bounds.left + x + 1, bounds.top + y + 1));
      if (ours != at(x, y)) ++wrong;
    }
  return wrong;
}

// A line's hit area: its four corners pushed out by (width + 5) / 2 across it.
std::vector<POINT> LineOutline(const CDrawRect& line) {
  const CRect& p = line.m_position;
  const LONG b = (line.m_logpen.lopnWidth.x + 5) / 2, c = (line.m_logpen.lopnWidth.y + 5) / 2;
  const LONG sx = p.left < p.right ? 1 : -1, sy = p.top < p.bottom ? 1 : -1;
  return {{p.left - b * sx, p.top + c * sy}, {p.left + b * sx, p.top - c * sy}, {p.right + b * sx, p.bottom - c * sy},
          {p.right - b * sx, p.bottom + c * sy}};
}

TEST_F(HitsOracleTest, LinesAndAPentagramMeetWhatCairoFills) {
  struct Case {
    const char* what;
    CRect position;
  } lines[] = {
      {"a diagonal line of width 2", CRect(20, 30, 90, 70)},
      {"a line drawn right to left", CRect(90, 30, 20, 70)},
  };
  for (const Case& c : lines) {
    SCOPED_TRACE(c.what);
    CDrawRect line(c.position);
    line.m_nShape = kDrawLine;
    line.SetLineWidth(2);
    CRect bounds = c.position;
    bounds.NormalizeRect();
    bounds.InflateRect(2, 2);
    EXPECT_EQ(Disagreements(line, LineOutline(line), bounds), 0);
  }
  // A five-pointed star drawn in one stroke: its centre is outside under the alternate fill.
  CDrawPoly star(CRect(0, 0, 0, 0));
  std::vector<POINT> points;
  for (int k = 0; k < 5; ++k) {
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;
    points.push_back(POINT{static_cast<LONG>(std::lround(50 + 32 * std::cos(a))), static_cast<LONG>(std::lround(50 + 32 * std::sin(a)))});
    star.AddPoint(CPoint(points.back().x, points.back().y), nullptr);
  }
  EXPECT_FALSE(star.Intersects(CRect(50, 50, 51, 51))) << "the centre";
  EXPECT_TRUE(star.Intersects(CRect(50, 24, 51, 25))) << "a point";
  EXPECT_EQ(Disagreements(star, points, CRect(16, 16, 84, 84)), 0);
}

}  // namespace
}  // namespace docscope_test
