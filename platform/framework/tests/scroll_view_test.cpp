// A scroll view of 2000 x 3000 in a window of 400 x 300: both bars show, a
// line click moves by the line size, a page click by the page size, a thumb
// drag to its place, and after each move the window's pixels are those of a
// fresh paint at the new position.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"

namespace {

using lumaro::dialog::ClickScrollBar;
using lumaro::dialog::DragScrollThumb;

constexpr int kCell = 20;

// Cells of 20 x 20 in a colour of their own, each with a dark mark that
// moves within the cell, so a picture off by a pixel shows.
COLORREF CellColour(int col, int row) { return RGB((col * 13) & 0xFF, (row * 7) & 0xFF, 128); }

// The grid's colour at a point of the total.
COLORREF GridColour(int x, int y) {
  int col = x / kCell, row = y / kCell, mark = (col + row) % 15;
  int dx = x % kCell - mark, dy = y % kCell - mark;
  return dx >= 0 && dx < 3 && dy >= 0 && dy < 2 ? RGB(0, 0, 0) : CellColour(col, row);
}

class CGridView : public CScrollView {
 public:
  void OnDraw(CDC* dc) override {
    ++paints;
    CPoint at = GetScrollPosition();
    RECT client{};
    GetClientRect(&client);
    for (int row = at.y / kCell; row * kCell < at.y + client.bottom; ++row) {
      for (int col = at.x / kCell; col * kCell < at.x + client.right; ++col) {
        RECT cell{col * kCell, row * kCell, (col + 1) * kCell, (row + 1) * kCell};
        HBRUSH brush = CreateSolidBrush(CellColour(col, row));
        FillRect(dc->m_hDC, &cell, brush);
        DeleteObject(brush);
        int mark = (col + row) % 15;
        RECT dot{cell.left + mark, cell.top + mark, cell.left + mark + 3, cell.top + mark + 2};
        FillRect(dc->m_hDC, &dot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      }
    }
  }
  int paints = 0;
};

class ScrollViewTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    RootedTest::SetUp();
    ASSERT_TRUE(host_.Create(nullptr, "Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    view_ = new CGridView;  // goes with its window
    ASSERT_TRUE(view_->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host_, 1, nullptr));
    view_->SetScrollSizes(MM_TEXT, CSize(2000, 3000), CSize(200, 250), CSize(10, 15));
    UpdateWindow(view_->m_hWnd);
  }
  void TearDown() override {
    host_.DestroyWindow();
    RootedTest::TearDown();
  }

  // The view's client pixels, row by row.
  std::vector<std::uint32_t> Pixels() const {
    RECT client{};
    ::GetClientRect(view_->m_hWnd, &client);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = client.right;
    bi.bmiHeader.biHeight = -client.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = GetDC(view_->m_hWnd);
    HBITMAP copy = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, copy);
    BitBlt(mem, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    const auto* words = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> out(words, words + static_cast<std::size_t>(client.right) * client.bottom);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(copy);
    ReleaseDC(view_->m_hWnd, dc);
    return out;
  }
  // What a whole new paint at the same position shows.
  std::vector<std::uint32_t> FreshPaint() const {
    InvalidateRect(view_->m_hWnd, nullptr, TRUE);
    UpdateWindow(view_->m_hWnd);
    return Pixels();
  }
  void ExpectPictureOfPosition(const char* what) const {
    std::vector<std::uint32_t> moved = Pixels();
    EXPECT_EQ(moved, FreshPaint()) << what << ": the moved picture is a fresh paint's";
    CPoint at = view_->GetScrollPosition();
    HDC dc = GetDC(view_->m_hWnd);
    // The client's points show the total's points at the position.
    for (POINT p : {POINT{0, 0}, POINT{97, 41}, POINT{383, 283}})
      EXPECT_EQ(GetPixel(dc, p.x, p.y), GridColour(at.x + p.x, at.y + p.y)) << what << " at " << p.x << "," << p.y;
    ReleaseDC(view_->m_hWnd, dc);
  }

  CWnd host_;
  CGridView* view_ = nullptr;
};

TEST_F(ScrollViewTest, ATotalLargerThanTheWindowShowsBothBars) {
  DWORD style = static_cast<DWORD>(GetWindowLong(view_->m_hWnd, GWL_STYLE));
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & WS_HSCROLL);
  RECT client{};
  ::GetClientRect(view_->m_hWnd, &client);
  EXPECT_EQ(client.right, 384);
  EXPECT_EQ(client.bottom, 284);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(view_->m_hWnd, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 2999);
  EXPECT_EQ(info.nPage, 284u) << "a page of the bar is the window";
  EXPECT_EQ(view_->GetTotalSize(), CSize(2000, 3000));

  view_->SetScrollSizes(MM_TEXT, CSize(300, 200));
  style = static_cast<DWORD>(GetWindowLong(view_->m_hWnd, GWL_STYLE));
  EXPECT_FALSE(style & (WS_VSCROLL | WS_HSCROLL)) << "a total that fits needs no bars";
  view_->SetScrollSizes(MM_TEXT, CSize(390, 1000));
  style = static_cast<DWORD>(GetWindowLong(view_->m_hWnd, GWL_STYLE));
  EXPECT_TRUE(style & WS_HSCROLL) << "390 fits 400, not the 384 the vertical bar leaves";
}

TEST_F(ScrollViewTest, ClicksAndDragsMoveByTheirStepsAndRepaintWhatTheyUncover) {
  RECT vbar = lumaro::user::ScrollBarRect(view_->m_hWnd, SB_VERT);
  int vlength = vbar.bottom - vbar.top;
  struct Step {
    const char* what;
    int bar;
    POINT at;  // on the bar
    CPoint position;
  } steps[] = {
      {"line down", SB_VERT, {8, vlength - 4}, {0, 15}},
      {"line right", SB_HORZ, {384 - 4, 8}, {10, 15}},
      {"page down", SB_VERT, {8, vlength - 30}, {10, 265}},
      {"line up", SB_VERT, {8, 4}, {10, 250}},
      {"page right", SB_HORZ, {384 - 30, 8}, {210, 250}},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(ClickScrollBar(view_->m_hWnd, s.bar, s.at)) << s.what;
    EXPECT_EQ(view_->GetScrollPosition(), s.position) << s.what;
    EXPECT_EQ(GetScrollPos(view_->m_hWnd, SB_VERT), s.position.y) << s.what << ": the bar follows";
    ExpectPictureOfPosition(s.what);
  }

  // The track is 252 of 284 pixels, the thumb 23 of them: 229 pixels for
  // 2716 positions. The thumb's edge at 250 * 229 / 2716 = 21 pixels moves
  // 100 further, to position (121 * 2716 + 114) / 229 = 1435.
  ASSERT_TRUE(DragScrollThumb(view_->m_hWnd, SB_VERT, 100));
  EXPECT_EQ(view_->GetScrollPosition(), CPoint(210, 1435));
  ExpectPictureOfPosition("thumb dragged");

  view_->ScrollToPosition(CPoint(5000, 5000));
  EXPECT_EQ(view_->GetScrollPosition(), CPoint(2000 - 384, 3000 - 284)) << "kept within the total";
  ExpectPictureOfPosition("to the end");
}

// A total that grows draws the bar whose range changed (its thumb shrinks)
// and leaves the other bar's pixels as they were.
TEST_F(ScrollViewTest, AGrowingTotalDrawsOnlyTheBarThatChanged) {
  const HWND hwnd = view_->m_hWnd;
  const RECT thumb = lumaro::user::ScrollThumbRect(hwnd, SB_VERT);
  const RECT hbar = lumaro::user::ScrollBarRect(hwnd, SB_HORZ);
  ASSERT_FALSE(IsRectEmpty(&thumb));
  const int x = thumb.left + 8, y = thumb.bottom - 4;
  const COLORREF lit = GetSysColor(COLOR_BTNHIGHLIGHT);
  HDC dc = GetWindowDC(hwnd);
  EXPECT_NE(GetPixel(dc, x, y), lit) << "inside the thumb: the face";
  EXPECT_NE(GetPixel(dc, x + 1, y), lit);
  // A mark on the horizontal bar shows whether it is drawn again.
  const RECT mark{hbar.left + 40, hbar.top + 4, hbar.left + 44, hbar.top + 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &mark, red);
  ReleaseDC(hwnd, dc);

  view_->SetScrollSizes(MM_TEXT, CSize(2000, 12000), CSize(200, 250), CSize(10, 15));
  const RECT shrunk = lumaro::user::ScrollThumbRect(hwnd, SB_VERT);
  ASSERT_LT(shrunk.bottom, y) << "a quarter of the thumb's length";
  dc = GetWindowDC(hwnd);
  EXPECT_TRUE(GetPixel(dc, x, y) == lit || GetPixel(dc, x + 1, y) == lit) << "the track's dither where the thumb was";
  EXPECT_EQ(GetPixel(dc, mark.left + 1, mark.top + 1), RGB(255, 0, 0)) << "the horizontal bar kept its values";
  ReleaseDC(hwnd, dc);

  view_->SetScrollSizes(MM_TEXT, CSize(4000, 12000), CSize(200, 250), CSize(10, 15));
  dc = GetWindowDC(hwnd);
  EXPECT_NE(GetPixel(dc, mark.left + 1, mark.top + 1), RGB(255, 0, 0)) << "its range changed: drawn again";
  ReleaseDC(hwnd, dc);
  DeleteObject(red);
}

TEST_F(ScrollViewTest, PrintingDrawsFromThePagesOwnOrigin) {
  view_->ScrollToPosition(CPoint(100, 200));
  CPrintInfo info;
  HDC mem = CreateCompatibleDC(nullptr);
  CDC dc(mem);
  view_->OnPrepareDC(&dc, &info);
  POINT origin{7, 7};
  GetViewportOrgEx(mem, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  view_->OnPrepareDC(&dc, nullptr);
  GetViewportOrgEx(mem, &origin);
  EXPECT_EQ(origin.x, -100);
  EXPECT_EQ(origin.y, -200);
  DeleteDC(mem);
}

}  // namespace
