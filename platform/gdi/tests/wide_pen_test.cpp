// Wide pens: the area of lines with round ends and joins, drawn once per
// pixel whatever the raster operation; brushes along spans in every format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Distance from the centre of pixel (x, y) to the lines through `points`,
// each point standing for its pixel's centre moved by `shift` (half a pixel
// more for even widths, whose extra row and column fall below and right).
double Distance(const std::vector<POINT>& points, bool closed, double shift, int x, int y) {
  const double px = x + 0.5, py = y + 0.5;
  double best = 1e18;
  const size_t lines = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < lines; ++i) {
    const double ax = points[i].x + shift, ay = points[i].y + shift;
    const double bx = points[(i + 1) % points.size()].x + shift, by = points[(i + 1) % points.size()].y + shift;
    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    const double t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(px - ax - t * vx, py - ay - t * vy));
  }
  return best;
}

// Pixels well inside the pen's reach must be drawn and pixels beyond it
// never; those within a quarter pixel of the edge may go either way.
void ExpectPenArea(const MemoryCanvas& c, int width, int height, const std::vector<POINT>& points, bool closed,
                   int pen_width, COLORREF ink, const char* what) {
  const double r = pen_width / 2.0, shift = pen_width % 2 == 0 ? 1.0 : 0.5;
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double d = Distance(points, closed, shift, x, y);
      const bool drawn = c.At(x, y) == ink;
      if ((d < r - 0.25 && !drawn) || (d > r + 0.01 && drawn)) {
        if (++wrong <= 5) ADD_FAILURE() << what << ": pixel " << x << "," << y << " at " << d << " from the lines";
      }
    }
  EXPECT_EQ(wrong, 0) << what;
}

TEST(WidePen, LinesCoverTheirBandWithRoundEndsAndJoins) {
  struct Case {
    const char* what;
    int width;
    std::vector<POINT> points;
    bool polygon;
  };
  const Case cases[] = {
      {"a level line of odd width, both ends capped", 5, {{10, 20}, {50, 20}}, false},
      {"an upright line of even width", 6, {{30, 5}, {30, 55}}, false},
      {"a steep diagonal", 9, {{8, 50}, {40, 6}}, false},
      {"a zigzag joined round at sharp turns", 11, {{8, 10}, {60, 30}, {10, 40}, {70, 55}}, false},
      {"a wide pen of two pixels", 2, {{5, 5}, {60, 25}}, false},
      {"a closed outline", 7, {{12, 12}, {60, 18}, {36, 52}}, true},
  };
  for (const Case& c : cases) {
    MemoryCanvas canvas(80, 64);
    HPEN pen = CreatePen(PS_SOLID, c.width, kBlack);
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    if (c.polygon) {
      Polygon(canvas.dc(), c.points.data(), static_cast<int>(c.points.size()));
    } else if (c.points.size() == 2) {
      MoveToEx(canvas.dc(), c.points[0].x, c.points[0].y, nullptr);
      LineTo(canvas.dc(), c.points[1].x, c.points[1].y);
    } else {
      Polyline(canvas.dc(), c.points.data(), static_cast<int>(c.points.size()));
    }
    ExpectPenArea(canvas, 80, 64, c.points, c.polygon, c.width, kBlack, c.what);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
}

TEST(WidePen, UnderXorEveryPixelIsInvertedOnce) {
  // Square stamps at every point overlapped, so most pixels were inverted
  // many times and came back white in stripes.
  MemoryCanvas c(120, 90);
  HPEN pen = CreatePen(PS_SOLID, 15, kWhite);
  HGDIOBJ old = SelectObject(c.dc(), pen);
  SetROP2(c.dc(), R2_XORPEN);
  const std::vector<POINT> zigzag = {{10, 10}, {100, 30}, {20, 50}, {110, 80}};
  Polyline(c.dc(), zigzag.data(), static_cast<int>(zigzag.size()));
  ExpectPenArea(c, 120, 90, zigzag, false, 15, kBlack, "the zigzag inverted once");
  Polyline(c.dc(), zigzag.data(), static_cast<int>(zigzag.size()));
  EXPECT_EQ(c.InkBox(120, 90).right, 0) << "drawn twice, the zigzag is gone";
  SelectObject(c.dc(), old);
  DeleteObject(pen);
}

TEST(WidePen, AVeryWideLineFarBeyondTheBitmapDrawsOnlyWhatShows) {
  MemoryCanvas c(64, 48);
  HPEN pen = CreatePen(PS_SOLID, 800, kBlack);
  HGDIOBJ old = SelectObject(c.dc(), pen);
  const std::vector<POINT> line = {{-3000, 429}, {3000, 429}};  // its upper edge at row 30
  MoveToEx(c.dc(), line[0].x, line[0].y, nullptr);
  LineTo(c.dc(), line[1].x, line[1].y);
  for (int y = 0; y < 48; ++y) EXPECT_EQ(c.At(17, y), y >= 30 ? kBlack : kWhite) << y;
  // Points at the ends of the coordinate range: the band's edges lie past
  // what an int holds, and the line still covers the rows it crosses.
  MoveToEx(c.dc(), -2147483600, 10, nullptr);
  LineTo(c.dc(), 2147483600, 10);
  EXPECT_EQ(c.At(0, 10), kBlack);
  EXPECT_EQ(c.At(63, 10), kBlack);
  SelectObject(c.dc(), old);
  DeleteObject(pen);
}

TEST(WidePen, BrushSpansGiveTheSamePixelsInEveryFormat) {
  // A hatch from an odd column in the opaque mode, then a solid brush under
  // exclusive-or over half of it: each format shows the same picture.
  const int formats[] = {1, 4, 8, 16, 24, 32};
  const std::vector<std::string> expected = {
      "....#...####",  // HS_CROSS's upright bar at column 4; the XOR inverts columns 8 to 11
      "....#...####",
      "....#...####",
      "....#...####",
      ".#######....",  // its level bar from column 1, the hatch's first
      "....#...####",
      "....#...####",
      "....#...####",
  };
  for (int bits : formats) {
    MemoryCanvas c(12, 8, bits);
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlack);
    SetBkColor(c.dc(), kWhite);
    RECT r{1, 0, 12, 8};
    FillRect(c.dc(), &r, hatch);
    SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc(), GetStockObject(NULL_PEN));
    SetROP2(c.dc(), R2_XORPEN);
    Rectangle(c.dc(), 8, 0, 13, 9);  // without a pen: [8, 12) x [0, 8)
    EXPECT_EQ(c.Picture(kBlack), expected) << bits << " bits a pixel";
    DeleteObject(hatch);
  }
}

}  // namespace
