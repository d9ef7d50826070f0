// Polygon sets recorded through RBOutput and replayed, judged by cairo filling
// the same polygons without antialiasing under the same fill rule.
//
// cairo samples pixel centres, while the span of a row runs from where each
// edge's own walk crosses it: the row's top for a steep edge, the end of the
// row's run for a shallow one. So along every edge the two may differ by up
// to the edge's x movement over the row; every pixel farther than a pixel
// from that stretch must match exactly, and every span end must lie within a
// pixel of the stretch of some edge, its crossings with the row's top and
// bottom computed exactly.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "printing/render/bandmill/tests/drawing_calls.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

constexpr int kWidth = 160, kHeight = 120;
using Polygon = std::vector<QXPOINT>;

// cairo's answer: one byte a pixel, 255 filled.
std::vector<std::uint8_t> CairoFill(const std::vector<Polygon>& polygons, bool alternate) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, alternate ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  for (const Polygon& p : polygons) {
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> out(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) std::copy(data + y * stride, data + y * stride + kWidth, out.begin() + y * kWidth);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

// Ours: filled in black on white, one byte a pixel (renderer 10, no palette).
std::vector<std::uint8_t> OurFill(const std::vector<Polygon>& polygons, bool alternate, std::uint16_t bands) {
  const std::uint16_t bandHeight = static_cast<std::uint16_t>(kHeight / bands);
  auto recorded = RecordEntries(
      MakePage(kWidth, bands, bandHeight, static_cast<std::uint16_t>(kHeight - (bands - 1) * bandHeight)),
      [&](RBPAGEHANDLE* h, void* device) {
        DrawingCalls d(h, device);
        RBPHYSBRUSH black = d.Brush(0, 0);
        std::vector<QXPOINT> points;
        std::vector<std::uint32_t> counts;
        for (const Polygon& p : polygons) {
          points.insert(points.end(), p.begin(), p.end());
          counts.push_back(static_cast<std::uint32_t>(p.size()));
        }
        EXPECT_EQ(RBOutput(h, device, alternate ? 22 : 20, static_cast<std::int16_t>(polygons.size()), points.data(),
                           nullptr, &black, &d.mode, nullptr, nullptr, counts.data(), nullptr),
                  1);
      },
      10);
  const PageImage image = Replay(*recorded, 10);
  std::vector<std::uint8_t> out(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) out[y * kWidth + x] = image.bits[y * image.widthBytes + x] == 0 ? 255 : 0;
  }
  return out;
}

// Where an edge crosses row y: the stretch between its x at the row's top
// and at its bottom (within the edge's own rows), as fractions over dy.
struct Stretch {
  std::int64_t lo, hi, den;  // lo / den to hi / den
};

std::vector<Stretch> RowStretches(const std::vector<Polygon>& polygons, int y) {
  std::vector<Stretch> out;
  for (const Polygon& p : polygons) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      QXPOINT a = p[i], b = p[(i + 1) % p.size()];
      if (a.y > b.y) std::swap(a, b);
      if (b.y < y || a.y > y + 1) continue;
      if (a.y == b.y) {
        if (a.y == y) out.push_back({std::min<std::int64_t>(a.x, b.x), std::max<std::int64_t>(a.x, b.x), 1});
        continue;
      }
      const std::int64_t dy = b.y - a.y, dx = b.x - a.x;
      const std::int64_t top = std::max(y, static_cast<int>(a.y)), bottom = std::min(y + 1, static_cast<int>(b.y));
      const std::int64_t x1 = a.x * dy + (top - a.y) * dx, x2 = a.x * dy + (bottom - a.y) * dx;
      out.push_back({std::min(x1, x2), std::max(x1, x2), dy});
    }
  }
  return out;
}

// Whether x lies within `margin` pixels of the stretch.
bool Near(const Stretch& s, std::int64_t x, std::int64_t margin) {
  return x * s.den >= s.lo - margin * s.den && x * s.den <= s.hi + margin * s.den;
}

void Compare(const std::vector<Polygon>& polygons, bool alternate, const std::string& what) {
  SCOPED_TRACE(what + (alternate ? " alternate" : " winding"));
  const std::vector<std::uint8_t> cairo = CairoFill(polygons, alternate);
  std::vector<std::uint8_t> ours;
  for (std::uint16_t bands : {1, 4}) {
    const std::vector<std::uint8_t> fill = OurFill(polygons, alternate, bands);
    if (ours.empty()) ours = fill;
    ASSERT_EQ(fill, ours) << "bands " << bands;
  }
  for (int y = 0; y < kHeight; ++y) {
    const std::vector<Stretch> stretches = RowStretches(polygons, y);
    for (int x = 0; x < kWidth; ++x) {
      // A pixel away from every edge crossing is inside or outside for both.
      const bool nearEdge = std::any_of(stretches.begin(), stretches.end(),
                                        [&](const Stretch& s) { return Near(s, x, 1) || Near(s, x + 1, 1); });
      if (!nearEdge) {
        ASSERT_EQ(ours[y * kWidth + x], cairo[y * kWidth + x]) << "pixel " << x << "," << y;
      }
      // Every span end (a change between x - 1 and x) lies within a pixel of
      // an edge's stretch.
      const bool before = x > 0 && ours[y * kWidth + x - 1] != 0;
      if ((ours[y * kWidth + x] != 0) != before) {
        ASSERT_TRUE(std::any_of(stretches.begin(), stretches.end(), [&](const Stretch& s) { return Near(s, x, 1); }))
            << "span end " << x << " on row " << y;
      }
    }
  }
}

Polygon Star(int cx, int cy, int r, int points, int skip) {
  Polygon p;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * 3.14159265358979 * (i * skip % points) / points - 3.14159265358979 / 2;
    p.push_back({static_cast<std::int16_t>(cx + r * std::cos(a)), static_cast<std::int16_t>(cy + r * std::sin(a))});
  }
  return p;
}

TEST(PolygonOracle, ShapesMatchCairoUnderBothFillRules) {
  const std::vector<std::pair<std::string, std::vector<Polygon>>> shapes = {
      {"triangle", {{{10, 10}, {150, 40}, {60, 110}}}},
      {"steep and shallow triangle", {{{80, 2}, {83, 117}, {4, 60}}}},
      {"rectangle", {{{20, 30}, {120, 30}, {120, 90}, {20, 90}}}},
      {"comb with several top vertices",
       {{{10, 10}, {30, 80}, {50, 15}, {70, 80}, {90, 5}, {110, 80}, {130, 20}, {150, 110}, {10, 110}}}},
      {"vertices sharing one row", {{{10, 50}, {40, 50}, {60, 20}, {80, 50}, {120, 50}, {100, 100}, {30, 100}}}},
      {"five-point star", {Star(80, 60, 55, 5, 2)}},
      {"seven-point star", {Star(80, 60, 55, 7, 3)}},
      {"overlapping squares", {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, {{50, 40}, {150, 40}, {150, 115}, {50, 115}}}},
      {"square with a hole the other way round",
       {{{10, 10}, {150, 10}, {150, 110}, {10, 110}}, {{40, 40}, {40, 80}, {120, 80}, {120, 40}}}},
      {"all on one row", {{{10, 50}, {90, 50}, {140, 50}}}},
  };
  for (const auto& [what, polygons] : shapes) {
    for (bool alternate : {false, true}) Compare(polygons, alternate, what);
  }
  // The winding star fills its centre; the alternate one leaves it.
  const std::vector<Polygon> star = {Star(80, 60, 55, 5, 2)};
  EXPECT_EQ(OurFill(star, false, 1)[60 * kWidth + 80], 255);
  EXPECT_EQ(OurFill(star, true, 1)[60 * kWidth + 80], 0);
}

TEST(PolygonOracle, RandomPolygonsMatchCairo) {
  std::mt19937 random(25);
  std::uniform_int_distribution<int> vertices(3, 12), x(0, kWidth - 1), y(0, kHeight - 1);
  for (int trial = 0; trial < 60; ++trial) {
    Polygon p;
    for (int n = vertices(random), i = 0; i < n; ++i) {
      p.push_back({static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))});
    }
    Compare({p}, trial % 2 == 1, "random polygon " + std::to_string(trial));
  }
}

}  // namespace
}  // namespace bandmill::test
