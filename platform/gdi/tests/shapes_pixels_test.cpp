// Pixel rules of lines, rectangles, ellipses, polygons and focus rectangles.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;
using Picture = std::vector<std::string>;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(ShapesPixels, LineToLeavesOutItsLastPoint) {
  MemoryCanvas c(6, 4);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 5, 0);
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 3, 3);  // shallow diagonal
  EXPECT_EQ(c.Picture(kBlack), (Picture{"#####.", "#.....", ".##...", "......"}));
  POINT p;
  MoveToEx(c.dc(), 0, 0, &p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 3);
}

TEST(ShapesPixels, RectangleOutlinesWithPenAndFillsInsideWithBrush) {
  MemoryCanvas c(7, 6);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(c.dc(), red);
  Rectangle(c.dc(), 1, 1, 6, 5);
  EXPECT_EQ(c.Picture(kBlack), (Picture{".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
  EXPECT_EQ(c.Picture(kRed), (Picture{".......", ".......", "..###..", "..###..", ".......", "......."}));
  // Without a pen the fill stops one pixel short on the right and bottom.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 0, 0, 3, 3);
  EXPECT_EQ(c.Picture(kRed, 4, 4), (Picture{"##..", "##..", "..##", "..##"}));  // the first interior stays
  SelectObject(c.dc(), old);
  DeleteObject(red);
}

TEST(ShapesPixels, FillRectAndFrameRectExcludeRightAndBottom) {
  MemoryCanvas c(5, 5);
  RECT r{1, 1, 4, 3};
  FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(c.Picture(kBlack), (Picture{".....", ".###.", ".###.", ".....", "....."}));
  MemoryCanvas f(5, 5);
  RECT all{0, 0, 5, 5};
  FrameRect(f.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(f.Picture(kBlack), (Picture{"#####", "#...#", "#...#", "#...#", "#####"}));
  // A system colour index plus one stands for that colour's brush.
  RECT one{0, 0, 1, 1};
  FillRect(f.dc(), &one, HBRUSH::FromValue(COLOR_BTNFACE + 1));
  EXPECT_EQ(f.At(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(ShapesPixels, EllipseIsSymmetricInsideItsBoxAndTouchesEachSide) {
  MemoryCanvas c(12, 10);
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(c.dc(), 1, 1, 11, 9);
  Picture p = c.Picture(kBlack);
  EXPECT_EQ(p[0], "............");
  EXPECT_EQ(p[9], "............");
  for (int y = 1; y < 9; ++y) {
    EXPECT_EQ(p[y][0], '.');
    EXPECT_EQ(p[y][11], '.');
    std::string row = p[y];
    EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << y;
    EXPECT_EQ(p[y], p[9 - y]) << "row " << y;
  }
  EXPECT_EQ(p[4], ".##########.");
  EXPECT_EQ(p[1], "....####....");
}

TEST(ShapesPixels, PolygonFillsLeftAndTopEdgesAndPenClosesTheOutline) {
  MemoryCanvas c(6, 6);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(c.dc(), red);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  Polygon(c.dc(), square, 4);
  EXPECT_EQ(c.Picture(kRed), (Picture{"......", ".###..", ".###..", ".###..", "......", "......"}));
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
  Polygon(c.dc(), square, 4);
  EXPECT_EQ(c.Picture(kBlack), (Picture{"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(ShapesPixels, DrawFocusRectIsDottedAndUndoneByDrawingTwice) {
  MemoryCanvas c(6, 4);
  RECT r{0, 0, 6, 4};
  DrawFocusRect(c.dc(), &r);
  EXPECT_EQ(c.Picture(kBlack), (Picture{"#.#.#.", ".....#", "#.....", ".#.#.#"}));
  DrawFocusRect(c.dc(), &r);
  EXPECT_EQ(c.CountOf(kWhite), 24);
}

TEST(ShapesPixels, ClipRegionLimitsEveryDrawingCall) {
  MemoryCanvas c(6, 6);
  HRGN clip = CreateRectRgn(2, 2, 5, 4);
  EXPECT_EQ(SelectClipRgn(c.dc(), clip), SIMPLEREGION);
  RECT all{0, 0, 6, 6};
  FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(c.Picture(kBlack), (Picture{"......", "......", "..###.", "..###.", "......", "......"}));
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 4);
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), CLR_INVALID);
  ExcludeClipRect(c.dc(), 3, 2, 4, 4);
  SelectClipRgn(c.dc(), nullptr);
  DeleteObject(clip);
}

// The clip box in logical coordinates, and the clip's shape, for every way
// the bitmap, the clip and the viewport meet.
TEST(ShapesPixels, ClipBoxIsTheBitmapCutToTheClipInLogicalCoordinates) {
  struct Case {
    const char* what;
    void (*clip)(HDC);
    RECT box;
    int shape;
  } cases[] = {
      {"no clip: the bitmap", [](HDC) {}, {0, 0, 8, 6}, SIMPLEREGION},
      {"a rectangle inside", [](HDC dc) { IntersectClipRect(dc, 2, 1, 5, 4); }, {2, 1, 5, 4}, SIMPLEREGION},
      {"a rectangle reaching past the bitmap",
       [](HDC dc) {
         HRGN r = CreateRectRgn(5, -3, 20, 3);
         SelectClipRgn(dc, r);
         DeleteObject(r);
       },
       {5, 0, 8, 3}, SIMPLEREGION},
      {"a rectangle wholly outside",
       [](HDC dc) {
         HRGN r = CreateRectRgn(10, 10, 20, 20);
         SelectClipRgn(dc, r);
         DeleteObject(r);
       },
       {0, 0, 0, 0}, NULLREGION},
      {"a hole in the middle", [](HDC dc) { ExcludeClipRect(dc, 3, 2, 5, 4); }, {0, 0, 8, 6}, COMPLEXREGION},
      {"a rectangle behind a viewport offset",
       [](HDC dc) {
         IntersectClipRect(dc, 2, 1, 5, 4);
         SetViewportOrgEx(dc, 3, 2, nullptr);
       },
       {-1, -1, 2, 2}, SIMPLEREGION},
      {"no clip behind a viewport offset", [](HDC dc) { SetViewportOrgEx(dc, -2, 1, nullptr); }, {2, -1, 10, 5},
       SIMPLEREGION},
  };
  for (const Case& c : cases) {
    MemoryCanvas canvas(8, 6);
    c.clip(canvas.dc());
    RECT box{99, 99, 99, 99};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), c.shape) << c.what;
    EXPECT_EQ(box.left, c.box.left) << c.what;
    EXPECT_EQ(box.top, c.box.top) << c.what;
    EXPECT_EQ(box.right, c.box.right) << c.what;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
  }
}

TEST(ShapesPixels, ViewportOriginMovesDrawing) {
  MemoryCanvas c(4, 4);
  SetViewportOrgEx(c.dc(), 2, 1, nullptr);
  SetPixel(c.dc(), 0, 0, kRed);
  EXPECT_EQ(c.At(0, 0), kRed);  // GetPixel takes logical coordinates too
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  EXPECT_EQ(c.At(2, 1), kRed);
}
