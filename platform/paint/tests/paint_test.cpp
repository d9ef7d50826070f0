// Window DCs draw into the top-level window's backing bitmap at the window's place.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/testing/test_root.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// Checks that drawing through window DCs reaches the right pixels of the top-level window's bitmap
// and stops at the edges that should cut it. The tests fill a black rectangle much larger than the
// window, then read single pixels on both sides of an edge, so that the DC's clip alone decides
// the result. One window procedure serves the windows made here and records its calls in these
// variables. They outlive a test, so a test that counts zeroes them after creating its windows and
// before the step it measures.
int paints = 0;
int erases = 0;
RECT last_paint{};

// Erasing is only counted: returning 1 reports it as done without touching a pixel, so black in
// the bitmap comes from WM_PAINT or from a test's own fill. BeginPaint also validates the window,
// without which the next UpdateWindow would paint again.
LRESULT CALLBACK PaintProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_ERASEBKGND) {
    ++erases;
    return 1;
  }
  if (msg == WM_PAINT) {
    ++paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    last_paint = ps.rcPaint;
    // Larger than any window here, so what turns black is what the paint DC's clip lets through.
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Registers the class before each test, so that CreateWindow finds it by name.
class PaintTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = PaintProc;
    wc.lpszClassName = "PaintTestClass";
    RegisterClass(&wc);
  }
};

}  // namespace

TEST_F(PaintTest, ChildDcDrawsAtItsPlaceInTheTopLevelBitmap) {
  HWND top = CreateWindow("PaintTestClass", "top", WS_POPUP | WS_BORDER, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindow("PaintTestClass", "", WS_CHILD | WS_VISIBLE, 5, 6, 10, 4, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && child);
  HDC dc = GetDC(child);
  // Starts at negative coordinates and ends past the 10 by 4 child, to reach over all four of its
  // edges.
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(child, dc);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, lumaro::paint::BackingBitmap(top));
  // The border is one pixel: the child's client area starts at (6, 7).
  EXPECT_EQ(GetPixel(mem, 6, 7), RGB(0, 0, 0));
  // The last pixel of the client area: 6 + 10 - 1 = 15 and 7 + 4 - 1 = 10. Columns 16 and 5 and
  // row 11 lie just outside and must keep their colour.
  EXPECT_EQ(GetPixel(mem, 15, 10), RGB(0, 0, 0));
  EXPECT_NE(GetPixel(mem, 16, 10), RGB(0, 0, 0));
  EXPECT_NE(GetPixel(mem, 15, 11), RGB(0, 0, 0));
  EXPECT_NE(GetPixel(mem, 5, 7), RGB(0, 0, 0));
  // Deleted before the window, so that the window's bitmap is no longer selected into a DC when
  // the window goes.
  DeleteDC(mem);
  DestroyWindow(top);
}

TEST_F(PaintTest, UpdateWindowPaintsOnlyTheInvalidatedPart) {
  HWND top = CreateWindow("PaintTestClass", "top", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  paints = erases = 0;
  UpdateWindow(top);
  // Nothing has been invalidated, so UpdateWindow sends no WM_PAINT.
  EXPECT_EQ(paints, 0);
  // Right and bottom are exclusive: columns 2 to 5 and rows 3 to 7 are to be painted, so (2, 3)
  // turns black while (6, 3) and (1, 3) do not.
  RECT part{2, 3, 6, 8};
  InvalidateRect(top, &part, TRUE);
  UpdateWindow(top);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(erases, 1);
  EXPECT_EQ(last_paint.left, 2);
  EXPECT_EQ(last_paint.bottom, 8);
  // The first paint validated the window, so the count stays at one.
  UpdateWindow(top);
  EXPECT_EQ(paints, 1);
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, lumaro::paint::BackingBitmap(top));
  EXPECT_EQ(GetPixel(mem, 2, 3), RGB(0, 0, 0));
  EXPECT_NE(GetPixel(mem, 6, 3), RGB(0, 0, 0));
  EXPECT_NE(GetPixel(mem, 1, 3), RGB(0, 0, 0));
  DeleteDC(mem);
  DestroyWindow(top);
}

namespace {

// Reads one pixel in the top-level window's bitmap coordinates, frame included. The DC lives only
// for this read, because GDI lets a bitmap be selected into one memory DC at a time.
COLORREF TopPixel(HWND top, int x, int y) {
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, lumaro::paint::BackingBitmap(top));
  COLORREF c = GetPixel(mem, x, y);
  DeleteDC(mem);
  return c;
}

// Fills through the client DC or the window DC, which differ in origin and in the area they cover.
// The rectangle exceeds every window in these tests on all sides, so the clip sets the limits.
void FillBlack(HWND hwnd, bool window_dc) {
  HDC dc = window_dc ? GetWindowDC(hwnd) : GetDC(hwnd);
  RECT all{-100, -100, 200, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(hwnd, dc);
}

}  // namespace

TEST_F(PaintTest, AWindowUnderAHiddenParentNeitherDrawsNorPaints) {
  HWND top = CreateWindow("PaintTestClass", "top", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
  // Made without WS_VISIBLE. The edit inside it has the style, so only its parent keeps it from
  // showing.
  HWND page = CreateWindow("PaintTestClass", "", WS_CHILD, 0, 0, 40, 30, top, nullptr, nullptr, nullptr);
  HWND edit = CreateWindow("PaintTestClass", "", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, page, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && page && edit);
  EXPECT_FALSE(lumaro::paint::IsShown(edit));
  EXPECT_TRUE(lumaro::paint::IsShown(top));  // a hidden top-level window keeps its picture
  FillBlack(edit, false);
  FillBlack(edit, true);
  // (8, 8) lies inside the edit, which covers 5 to 14 both ways, so a fill through either DC would
  // have blackened it.
  EXPECT_NE(TopPixel(top, 8, 8), RGB(0, 0, 0));
  paints = 0;
  // Invalidated while hidden: no paint may come now, but the request must survive until the page
  // shows.
  InvalidateRect(edit, nullptr, TRUE);
  UpdateWindow(edit);
  EXPECT_EQ(paints, 0);
  // Once the page shows, the pending paint comes.
  ShowWindow(page, SW_SHOW);
  EXPECT_TRUE(lumaro::paint::IsShown(edit));
  UpdateWindow(edit);
  // The counter is shared by all windows of the class, so one means that the edit painted and that
  // neither the page nor the top-level window did.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(TopPixel(top, 8, 8), RGB(0, 0, 0));
  DestroyWindow(top);
}

TEST_F(PaintTest, ChildrenAreCutToTheClientAreaOfEveryAncestor) {
  // A framed top-level window (a 3-pixel frame and a caption), a panel in it,
  // and buttons reaching past the panel and past the window.
  HWND top = CreateWindow("PaintTestClass", "top", WS_POPUP | WS_CAPTION | WS_DLGFRAME, 0, 0, 60, 60, nullptr, nullptr,
                          nullptr, nullptr);
  HWND panel = CreateWindow("PaintTestClass", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, nullptr, nullptr, nullptr);
  // Reaches from 15 to 35 in a panel 20 wide, so 15 to 19 remain. With the panel at 10, that is 25
  // to 29 in the top-level client area, hence the checks at 29 and 30.
  HWND inner = CreateWindow("PaintTestClass", "", WS_CHILD | WS_VISIBLE, 15, 15, 20, 20, panel, nullptr, nullptr, nullptr);
  HWND outer = CreateWindow("PaintTestClass", "", WS_CHILD | WS_VISIBLE, 40, 30, 30, 30, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && panel && inner && outer);
  // The client size and origin are asked for rather than written as numbers, so the checks do not
  // depend on the caption's height.
  RECT client{};
  GetClientRect(top, &client);
  POINT origin = lumaro::paint::ClientOriginInTop(top, nullptr);
  FillBlack(inner, false);
  // Inside the panel: black; past the panel's right and bottom edges: not.
  EXPECT_EQ(TopPixel(top, origin.x + 29, origin.y + 29), RGB(0, 0, 0));
  EXPECT_NE(TopPixel(top, origin.x + 30, origin.y + 29), RGB(0, 0, 0));
  EXPECT_NE(TopPixel(top, origin.x + 29, origin.y + 30), RGB(0, 0, 0));
  FillBlack(outer, true);
  // The window DC of a child is cut to the client area too: the frame stays.
  EXPECT_EQ(TopPixel(top, origin.x + client.right - 1, origin.y + client.bottom - 1), RGB(0, 0, 0));
  EXPECT_NE(TopPixel(top, origin.x + client.right, origin.y + client.bottom - 1), RGB(0, 0, 0));
  EXPECT_NE(TopPixel(top, origin.x + client.right - 1, origin.y + client.bottom), RGB(0, 0, 0));
  DestroyWindow(top);
}

TEST_F(PaintTest, AClientDcGivenBackAndTakenAgainStartsAfresh) {
  HWND top = CreateWindow("PaintTestClass", "top", WS_POPUP | WS_BORDER, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindow("PaintTestClass", "", WS_CHILD | WS_VISIBLE, 5, 6, 10, 4, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top && child);
  HDC dc = GetDC(child);
  // Each setting differs from a new DC's default, so that anything carried over to the next DC
  // shows up below.
  SelectObject(dc, GetStockObject(WHITE_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SetTextColor(dc, RGB(1, 2, 3));
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportOrgEx(dc, 3, 3, nullptr);
  IntersectClipRect(dc, 0, 0, 1, 1);
  // Left without a RestoreDC on purpose: the saved level must not reach the next DC, where
  // RestoreDC is expected to fail.
  SaveDC(dc);
  ASSERT_EQ(ReleaseDC(child, dc), 1);
  // The next DC of the window, whatever its handle, is a new DC's.
  HDC again = GetDC(child);
  ASSERT_TRUE(again);
  EXPECT_EQ(GetMapMode(again), MM_TEXT);
  EXPECT_EQ(GetTextColor(again), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(again, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(again, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  // Starts at -1, so that a call which fills in nothing cannot pass for an origin of zero.
  POINT org{-1, -1};
  GetViewportOrgEx(again, &org);
  EXPECT_EQ(org.x, 0);
  EXPECT_EQ(org.y, 0);
  RECT box{};
  GetClipBox(again, &box);
  // The whole 10 by 4 client area again, not the 1 by 1 clip set earlier.
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 4);
  EXPECT_FALSE(RestoreDC(again, -1));
  ReleaseDC(child, again);
  // Moved, the window's next DC draws at its new place.
  MoveWindow(child, 20, 10, 10, 4, FALSE);
  FillBlack(child, false);
  // With the one-pixel border the client area now starts at (21, 11) and ends at (30, 14). The
  // last check reads (15, 10), the final pixel of the old place, which a DC still using the old
  // origin would have blackened.
  EXPECT_EQ(TopPixel(top, 21, 11), RGB(0, 0, 0));
  EXPECT_EQ(TopPixel(top, 30, 14), RGB(0, 0, 0));
  EXPECT_NE(TopPixel(top, 31, 14), RGB(0, 0, 0));
  EXPECT_NE(TopPixel(top, 15, 10), RGB(0, 0, 0));
  DestroyWindow(top);
}
