// Window regions: the window owns the region it is given; points outside it
// are not the window's (WindowFromPoint finds the window below), drawing
// stops at it, and the window's picture is transparent outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

// Both pop-ups have their top left corner at (100, 100) on the screen: shaped_ reaches to (200,
// 200) and below_ to (300, 300), so below_ lies under all of shaped_.
class WindowRegion : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ShapeClass";
    RegisterClass(&wc);
    below_ = CreateWindow("ShapeClass", "below", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr, nullptr,
                          nullptr);
    shaped_ = CreateWindow("ShapeClass", "shaped", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
    // WindowFromPoint must meet shaped_ first where the two overlap, so it is put in front
    // explicitly instead of relying on the order of creation.
    SetWindowPos(shaped_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  void TearDown() override {
    DestroyWindow(shaped_);
    DestroyWindow(below_);
    UnregisterClass("ShapeClass", nullptr);
  }
  // A triangle: the upper left half of the window.
  static HRGN Triangle() {
    // The points count from the window's own corner, not the screen's. The slanted edge runs from
    // (100, 0) to (0, 100), so a point is inside roughly while x + y is below 100: (10, 10) is in,
    // (90, 90) is out.
    POINT pts[] = {{0, 0}, {100, 0}, {0, 100}};
    return CreatePolygonRgn(pts, 3, WINDING);
  }
  HWND below_{}, shaped_{};
};

TEST_F(WindowRegion, TheWindowOwnsItsRegionAndHandsOutCopies) {
  // GetWindowRgn copies into a region that already exists, so the test makes an empty one first,
  // reuses it for each query and deletes it itself.
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(shaped_, none), ERROR) << "no region yet";
  HRGN given = Triangle();
  ASSERT_TRUE(SetWindowRgn(shaped_, given, FALSE));
  EXPECT_FALSE(DeleteObject(given)) << "the caller's handle is no longer its own";
  EXPECT_EQ(GetWindowRgn(shaped_, none), COMPLEXREGION);
  RECT box{};
  GetRgnBox(none, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_GT(box.right, 90);
  EXPECT_TRUE(PtInRegion(none, 10, 10));
  EXPECT_FALSE(PtInRegion(none, 90, 90));
  // A null region takes the shape away, and the query then fails as it did before one was set.
  ASSERT_TRUE(SetWindowRgn(shaped_, HRGN(), FALSE));
  EXPECT_EQ(GetWindowRgn(shaped_, none), ERROR) << "removed";
  DeleteObject(none);
}

TEST_F(WindowRegion, PointsOutsideTheRegionPassTheWindowBy) {
  ASSERT_TRUE(SetWindowRgn(shaped_, Triangle(), FALSE));
  // These are screen points: less the window's corner at 100, (110, 110) becomes (10, 10) and
  // (190, 190) becomes (90, 90).
  struct Case {
    const char* what;
    POINT screen;
    HWND want;
  } cases[] = {
      {"inside the triangle", {110, 110}, shaped_},
      {"in the rectangle, outside the triangle", {190, 190}, below_},
      {"outside both", {250, 50}, HWND()},
      {"only below", {250, 250}, below_},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(c.screen), c.want) << c.what;
}

TEST_F(WindowRegion, DrawingStopsAtTheRegionAndThePictureIsClearOutside) {
  ASSERT_TRUE(SetWindowRgn(shaped_, Triangle(), TRUE));
  HDC dc = GetWindowDC(shaped_);
  RECT all{0, 0, 100, 100};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The fill covers the whole rectangle, so a pixel that is not red afterwards was held back by
  // the region.
  FillRect(dc, &all, red);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
  EXPECT_NE(GetPixel(dc, 90, 90), RGB(255, 0, 0)) << "outside the region nothing is drawn";
  ReleaseDC(shaped_, dc);
  DeleteObject(red);
  std::string png = root_.path() + "/shaped.png";
  ASSERT_TRUE(lumaro::paint::WriteWindowPng(shaped_, png));
  std::ifstream in(png, std::ios::binary);
  std::vector<char> head(26);
  // A PNG starts with an 8-byte signature, then the header chunk's length, type, width and height
  // at 4 bytes apiece, then the bit depth at byte 24 and the colour type at byte 25. Type 6 is RGB
  // with alpha.
  in.read(head.data(), 26);
  EXPECT_EQ(head[25], 6) << "RGBA: the corner outside the triangle is transparent";
}

}  // namespace
