// Bitmap windows attached to controls: placement, painting and click-through.
#include <gtest/gtest.h>

#include <memory>

#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/tests/fixture.h"

using namespace widgetlib_test;

// Checks where a bitmap window lands, how it paints and what lets clicks through. The first test
// is plain arithmetic: AnchorOnControl turns a control's rectangle and a style into a point, and
// PlaceByStyle turns that point and the bitmap's size into a rectangle. The fixture tests create
// real windows with AddBitmapWnd on a parent that holds one control, then read the window
// rectangle or the pixels in the parent's backing bitmap.
TEST(AttachStyle, PlacesTheBitmapAgainstTheAnchorPoint) {
  const RECT control{10, 20, 51, 41};  // 41 x 21: halves truncate
  const SIZE bitmap{8, 6};
  struct Case {
    int style;
    RECT expected;
  } cases[] = {
      {0, {10, 20, 18, 26}},  {1, {26, 27, 34, 33}},  {2, {51, 27, 59, 33}},  {3, {2, 27, 10, 33}},
      {4, {26, 41, 34, 47}},  {5, {26, 14, 34, 20}},  {6, {10, 20, 51, 41}},  {7, {10, 27, 18, 33}},
      {8, {43, 27, 51, 33}},  {9, {26, 20, 34, 26}},  {10, {26, 35, 34, 41}}, {11, {10, 20, 51, 41}},
  };
  for (const Case& c : cases) {
    BOOL stretch = FALSE;
    CPoint p = CBitmapPaletteWnd::AnchorOnControl(control, c.style);
    // Style 1 centres the bitmap: the anchor is (10+20, 20+10) = (30, 30), and half of 8 x 6 taken
    // off gives (26, 27). Styles 6 and 11 take the whole control and ask for stretching.
    CRect r = CBitmapPaletteWnd::PlaceByStyle(p, c.style, bitmap, SIZE{41, 21}, &stretch);
    EXPECT_EQ(r, CRect(c.expected)) << "style " << c.style;
    EXPECT_EQ(stretch, c.style == 6 || c.style > 10) << "style " << c.style;
  }
}

namespace {

// Claims every hit test as client area, whatever the point. The bitmap window answers
// HTTRANSPARENT instead.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_NCHITTEST) return HTCLIENT;
  return DefWindowProc(hwnd, msg, w, l);
}

class BitmapWndTest : public FixtureTest {
 protected:
  void SetUp() override {
    FixtureTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = ControlProc;
    wc.lpszClassName = "TestControl";
    RegisterClass(&wc);
    ASSERT_TRUE(parent_.Create(nullptr, "dialog", WS_POPUP, CRect(0, 0, 120, 80), nullptr, 0));
    // The control covers (20, 30) to (60, 51) in the parent; the expected positions in the tests
    // below are worked out from these numbers.
    control_ = CreateWindow("TestControl", "", WS_CHILD | WS_VISIBLE, 20, 30, 40, 21, parent_.m_hWnd,
                            HMENU::FromValue(5), nullptr, nullptr);
    ASSERT_TRUE(control_);
  }
  CWnd parent_;
  HWND control_;
};

}  // namespace

TEST_F(BitmapWndTest, Style2WithDx4SitsRightOfTheControlVerticallyCentred) {
  std::unique_ptr<CBitmapPaletteWnd> wnd(
      CBitmapPaletteWnd::AddBitmapWnd(module_, &parent_, CWnd::FromHandle(control_), kImage, kMask, 2, 4, 0));
  ASSERT_TRUE(wnd);
  CRect r;
  wnd->GetWindowRect(&r);
  // GetWindowRect gives screen coordinates, while the expected values are relative to the parent.
  parent_.ScreenToClient(&r);
  EXPECT_EQ(r.left, 60 + 4);
  // 30 + 10 - 3 = 37: both halves are truncated separately, as in the table above.
  EXPECT_EQ(r.top, 30 + 21 / 2 - 6 / 2);
  EXPECT_EQ(r.Width(), 8);
  EXPECT_EQ(wnd->GetDlgCtrlID(), 0xFFFF);
  // The handle is kept aside because the object that holds it is gone when IsWindow is asked.
  HWND hwnd = wnd->m_hWnd;
  wnd.reset();  // deleting the object destroys the window
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(BitmapWndTest, WithoutAnAnchorControlThePointIsTheOffset) {
  std::unique_ptr<CBitmapPaletteWnd> wnd(
      CBitmapPaletteWnd::AddBitmapWnd(module_, &parent_, nullptr, kImage, 0, 1, 30, 40));
  ASSERT_TRUE(wnd);
  CRect r;
  wnd->GetWindowRect(&r);
  parent_.ScreenToClient(&r);
  // With no control the offset (30, 40) is itself the anchor, and style 1 centres the 8 x 6 bitmap
  // on it: 30 - 4 = 26 and 40 - 3 = 37.
  EXPECT_EQ(r, CRect(26, 37, 34, 43));
}

// A null parent, bitmap id 0 and id 999 each give a null pointer, so callers must test the result
// before using it.
TEST_F(BitmapWndTest, MissingPartsGiveNoWindow) {
  EXPECT_EQ(CBitmapPaletteWnd::AddBitmapWnd(module_, nullptr, nullptr, kImage, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(CBitmapPaletteWnd::AddBitmapWnd(module_, &parent_, nullptr, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(CBitmapPaletteWnd::AddBitmapWnd(module_, &parent_, nullptr, 999, 0, 0, 0, 0), nullptr);
}

TEST_F(BitmapWndTest, PaintsTransparentlyAndLetsClicksThrough) {
  HDC dc = GetDC(parent_.m_hWnd);
  RECT all{0, 0, 120, 80};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The parent is filled before the bitmap window exists, so red showing inside the window's area
  // means that pixel was left unpainted.
  FillRect(dc, &all, red);
  DeleteObject(red);
  ReleaseDC(parent_.m_hWnd, dc);
  std::unique_ptr<CBitmapPaletteWnd> wnd(
      CBitmapPaletteWnd::AddBitmapWnd(module_, &parent_, CWnd::FromHandle(control_), kImage, kMask, 0, 0, 0));
  ASSERT_TRUE(wnd);
  wnd->Invalidate();
  wnd->UpdateWindow();
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, lumaro::paint::BackingBitmap(parent_.m_hWnd));
  EXPECT_EQ(GetPixel(mem, 22, 31), RGB(0, 0, 255));  // the square at (2,1) of the bitmap at (20,30)
  EXPECT_EQ(GetPixel(mem, 20, 30), RGB(255, 0, 0));  // transparent
  DeleteDC(mem);
  EXPECT_EQ(wnd->SendMessage(WM_NCHITTEST), HTTRANSPARENT);
  // The point lies inside both the bitmap window and the control, and the control has to be the
  // one found.
  EXPECT_EQ(lumaro::paint::ChildFromPointHit(parent_.m_hWnd, POINT{22, 31}), control_);
  wnd->ChangeBitmaps(kRed, 0);
  wnd->UpdateWindow();
  mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, lumaro::paint::BackingBitmap(parent_.m_hWnd));
  EXPECT_EQ(GetPixel(mem, 20, 30), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(mem, 27, 35), RGB(255, 0, 0));
  DeleteDC(mem);
}
