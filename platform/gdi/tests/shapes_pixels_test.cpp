// Pixel rules of lines, rectangles, ellipses, polygons and focus rectangles.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

using lumaro::test::MemoryCanvas;
using Picture = std::vector<std::string>;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A line covers its start but not its end. The first call paints columns 0 to 4 of row 0, and the
// diagonal from (0, 1) paints (0, 1), (1, 2) and (2, 2) but not (3, 3).
TEST(ShapesPixels, LineToLeavesOutItsLastPoint) {
  MemoryCanvas c(6, 4);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 5, 0);
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 3, 3);  // shallow diagonal
  EXPECT_EQ(c.Picture(kBlack), (Picture{"#####.", "#.....", ".##...", "......"}));
  POINT p;
  // MoveToEx hands back the position it replaces. It is (3, 3), so LineTo moves the current
  // position to its end point even though that pixel stays unpainted.
  MoveToEx(c.dc(), 0, 0, &p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 3);
}

TEST(ShapesPixels, RectangleOutlinesWithPenAndFillsInsideWithBrush) {
  MemoryCanvas c(7, 6);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ old = SelectObject(c.dc(), red);
  // The right and bottom arguments are exclusive: the outline runs over columns 1 to 5 and rows 1
  // to 4, which leaves columns 2 to 4 of rows 2 and 3 for the brush.
  Rectangle(c.dc(), 1, 1, 6, 5);
  EXPECT_EQ(c.Picture(kBlack), (Picture{".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
  EXPECT_EQ(c.Picture(kRed), (Picture{".......", ".......", "..###..", "..###..", ".......", "......."}));
  // Without a pen the fill stops one pixel short on the right and bottom.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 0, 0, 3, 3);
  // Only the top left 4 by 4 pixels are compared, so column 4 of the earlier interior is cut off.
  EXPECT_EQ(c.Picture(kRed, 4, 4), (Picture{"##..", "##..", "..##", "..##"}));  // the first interior stays
  // A brush must not be deleted while a DC still has it selected, so the old one goes back first.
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
  // The frame is one pixel wide and painted with the brush, not the pen; its last column is right
  // - 1 = 4.
  FrameRect(f.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(f.Picture(kBlack), (Picture{"#####", "#...#", "#...#", "#...#", "#####"}));
  // A system colour index plus one stands for that colour's brush.
  RECT one{0, 0, 1, 1};
  // The added one keeps colour index 0 distinct from a null brush handle. The pixel was black from
  // the frame, so the check below can only pass if this fill paints it.
  FillRect(f.dc(), &one, HBRUSH::FromValue(COLOR_BTNFACE + 1));
  EXPECT_EQ(f.At(0, 0), GetSysColor(COLOR_BTNFACE));
}

TEST(ShapesPixels, EllipseIsSymmetricInsideItsBoxAndTouchesEachSide) {
  MemoryCanvas c(12, 10);
  // The DC's default pen is black as well, so outline and interior count alike in the picture.
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  Ellipse(c.dc(), 1, 1, 11, 9);
  Picture p = c.Picture(kBlack);
  EXPECT_EQ(p[0], "............");
  EXPECT_EQ(p[9], "............");
  // The box covers columns 1 to 10 and rows 1 to 8, centred on the canvas. That is why a whole row
  // can be compared with its own reverse, and row y with row 9 - y.
  for (int y = 1; y < 9; ++y) {
    EXPECT_EQ(p[y][0], '.');
    EXPECT_EQ(p[y][11], '.');
    std::string row = p[y];
    EXPECT_EQ(row, std::string(row.rbegin(), row.rend())) << "row " << y;
    EXPECT_EQ(p[y], p[9 - y]) << "row " << y;
  }
  EXPECT_EQ(p[4], ".##########.");
  // With the mirror check above, this top row also proves that the ellipse reaches row 8, the
  // bottom of its box.
  EXPECT_EQ(p[1], "....####....");
}

TEST(ShapesPixels, PolygonFillsLeftAndTopEdgesAndPenClosesTheOutline) {
  MemoryCanvas c(6, 6);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(c.dc(), red);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  // The first corner is not repeated at the end; Polygon joins the last point to it.
  POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  Polygon(c.dc(), square, 4);
  EXPECT_EQ(c.Picture(kRed), (Picture{"......", ".###..", ".###..", ".###..", "......", "......"}));
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
  // The pen runs through the corners themselves, so it reaches column 4 and row 4, which the fill
  // alone leaves out.
  Polygon(c.dc(), square, 4);
  EXPECT_EQ(c.Picture(kBlack), (Picture{"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(ShapesPixels, DrawFocusRectIsDottedAndUndoneByDrawingTwice) {
  MemoryCanvas c(6, 4);
  RECT r{0, 0, 6, 4};
  // The dots fall on the border pixels whose x + y is even, such as (5, 1) and (0, 2). They are
  // drawn by exclusive-or, so a second call with the same rectangle restores the background.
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
  // The pixel lies in the bitmap but outside the clip, and GetPixel reports that as CLR_INVALID,
  // not as a colour.
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), CLR_INVALID);
  ExcludeClipRect(c.dc(), 3, 2, 4, 4);
  SelectClipRgn(c.dc(), nullptr);
  DeleteObject(clip);
}

// A brush's rows over a clip of several bands, one with a hole: every pixel
// shown takes the brush's colour at its place, a transparent hatch's gaps and
// everything outside the clip keep what was there.
TEST(ShapesPixels, BrushFillsOverABandedClipTakeTheBrushAtEveryPixel) {
  struct Case {
    const char* what;
    int bits;
    bool hatch;
  };
  const Case cases[] = {
      {"pattern, 32 bits", 32, false},          {"pattern, 24 bits", 24, false},
      {"pattern, 8 bits", 8, false},            {"transparent hatch, 32 bits", 32, true},
      {"transparent hatch, 24 bits", 24, true},
  };
  const BYTE pattern_rows[8] = {0x0F, 0x33, 0x55, 0xFF, 0x00, 0x81, 0x7E, 0x18};
  const BYTE hatch_rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};  // HS_DIAGCROSS
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    // Each row a grey of its own, so that a row drawn as a copy of another shows.
    MemoryCanvas c(32, 48, t.bits);
    // The greys run from 40 to 228, so none can be mistaken for the black or white of the brushes.
    auto grey = [](int y) { return RGB(40 + 4 * y, 40 + 4 * y, 40 + 4 * y); };
    for (int y = 0; y < 48; ++y) {
      HBRUSH row_brush = CreateSolidBrush(grey(y));
      RECT row{0, y, 32, y + 1};
      FillRect(c.dc(), &row, row_brush);
      DeleteObject(row_brush);
    }
    HRGN clip = CreateRectRgn(2, 1, 30, 45);
    HRGN hole = CreateRectRgn(10, 5, 18, 13);
    // This leaves three bands: rows 1 to 4 in one span, rows 5 to 12 in two spans around the hole,
    // and rows 13 to 44 in one span again.
    CombineRgn(clip, clip, hole, RGN_DIFF);
    SelectClipRgn(c.dc(), clip);
    WORD words[8];
    // Rows of a one-bit bitmap are padded to 16 bits. The low byte comes first in memory and holds
    // the eight leftmost pixels.
    for (int i = 0; i < 8; ++i) words[i] = pattern_rows[i];
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, words);
    HBRUSH brush = t.hatch ? CreateHatchBrush(HS_DIAGCROSS, kBlack) : CreatePatternBrush(bits);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT all{0, 0, 32, 48};
    FillRect(c.dc(), &all, brush);
    SelectClipRgn(c.dc(), nullptr);  // the pixels outside it read back too
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool shown = x >= 2 && x < 30 && y >= 1 && y < 45 && !(x >= 10 && x < 18 && y >= 5 && y < 13);
        // The brush repeats every eight pixels from the bitmap's corner, not the clip's. At x = 11
        // the mask is 0x80 >> 3 = 0x10.
        const bool set = t.hatch ? (hatch_rows[y % 8] & (0x80 >> (x % 8))) != 0 : (pattern_rows[y % 8] & (0x80 >> (x % 8))) != 0;
        COLORREF want = grey(y);
        if (shown && t.hatch) want = set ? kBlack : grey(y);
        else if (shown) want = set ? kWhite : kBlack;  // a monochrome pattern's 1 bits in the background colour
        // Every mismatch is counted, but only the first three are printed.
        if (c.At(x, y) != want && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << ", " << y << std::hex << " " << c.At(x, y) << " not " << want;
      }
    EXPECT_EQ(wrong, 0);
    DeleteObject(brush);
    DeleteObject(bits);
    DeleteObject(hole);
    DeleteObject(clip);
  }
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
         // Cut to the 8 by 6 bitmap, this region leaves (5, 0, 8, 3). SelectClipRgn keeps a copy,
         // so the handle can be deleted at once.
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
         // The order matters: the clip is set while logical and device coordinates still agree.
         // Moving the origin to (3, 2) then shifts the reported box, left 2 - 3 = -1 and right 5 -
         // 3 = 2.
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
    // The odd starting values show that the call writes the box even when the clip is empty and
    // the answer is all zeros.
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
  // With the origin back at zero, the same pixel is found at its device position, (0 + 2, 0 + 1).
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  EXPECT_EQ(c.At(2, 1), kRed);
}
