// A window's own scroll bars: the room they take from the client area,
// the positions they keep, the requests a person's clicks and thumb drags
// send, greyed arrows, their classic look, and ScrollWindowEx moving the
// client's pixels and invalidating what they uncover.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using lumaro::dialog::ClickScrollBar;
using lumaro::dialog::DragScrollThumb;

// (message, request, position) of each WM_VSCROLL / WM_HSCROLL.
struct Request {
  UINT msg;
  int code;
  // The high word of wparam read as a signed 16-bit number. The tests expect 0 here for requests
  // other than the two thumb ones.
  int pos;
  // Lets a whole log be compared with the expected one in a single EXPECT_EQ.
  bool operator==(const Request&) const = default;
};
// Null except between the end of SetUp and the start of TearDown, so what the window is sent while
// it is created or destroyed is not logged.
std::vector<Request>* requests = nullptr;
// Set by a test that wants to see WM_SIZE. It points at a vector local to that test, which is gone
// when TearDown runs, so TearDown has to clear it before DestroyWindow.
std::vector<std::pair<int, int>>* sizes = nullptr;

// Records the scroll requests but never answers them by moving the position. The tests rely on
// this when they check that a click or a drag leaves the position as it was.
LRESULT CALLBACK ScrollingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if ((msg == WM_VSCROLL || msg == WM_HSCROLL) && requests)
    requests->push_back({msg, LOWORD(wparam), static_cast<short>(HIWORD(wparam))});
  if (msg == WM_SIZE && sizes) sizes->emplace_back(LOWORD(lparam), HIWORD(lparam));
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class WindowScrollBarsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    RootedTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = ScrollingProc;
    wc.lpszClassName = "Scrolling";
    // Runs once however many tests use the fixture; registering the same name a second time would
    // fail and trip the assertion below.
    static const bool registered = RegisterClass(&wc);  // classes are the process's
    ASSERT_TRUE(registered);
    // 200 x 150 with a one-pixel border: a client of 182 x 132 beside the bars.
    hwnd_ = CreateWindowEx(0, "Scrolling", "", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0,
                           200, 150, HWND(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(hwnd_);
    requests = &log_;
    // Range 0 to 99 with a page of 10: the last position is 99 - 10 + 1 = 90.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
  }
  void TearDown() override {
    requests = nullptr;
    sizes = nullptr;
    DestroyWindow(hwnd_);
    RootedTest::TearDown();
  }
  HWND hwnd_;
  std::vector<Request> log_;
};

TEST_F(WindowScrollBarsTest, TheBarsTakeTheirRoomFromTheClientArea) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, 182);
  EXPECT_EQ(client.bottom, 132);
  RECT v = lumaro::user::ScrollBarRect(hwnd_, SB_VERT), h = lumaro::user::ScrollBarRect(hwnd_, SB_HORZ);
  // Bar rectangles are in window coordinates: one pixel of border and 182 of client put the bar at
  // 183, and 16 more end it at 199, just inside the right border. The horizontal bar stops at 183,
  // which leaves a 16 x 16 corner between the two.
  EXPECT_EQ(v.left, 183);
  EXPECT_EQ(v.right, 199);
  EXPECT_EQ(v.top, 1);
  EXPECT_EQ(v.bottom, 133);
  EXPECT_EQ(h.top, 133);
  EXPECT_EQ(h.right, 183);

  std::vector<std::pair<int, int>> seen;
  sizes = &seen;
  EXPECT_TRUE(ShowScrollBar(hwnd_, SB_VERT, FALSE));
  GetClientRect(hwnd_, &client);
  // The client gains the 16 pixels of the hidden bar: 182 + 16.
  EXPECT_EQ(client.right, 198);
  // Exactly one WM_SIZE is expected, with the height unchanged.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{198, 132}})) << "the window hears its new size";
  EXPECT_FALSE(GetWindowLong(hwnd_, GWL_STYLE) & WS_VSCROLL);
  RECT gone = lumaro::user::ScrollBarRect(hwnd_, SB_VERT);
  EXPECT_TRUE(IsRectEmpty(&gone));
  ShowScrollBar(hwnd_, SB_BOTH, TRUE);
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(client.right, 182);
  EXPECT_EQ(client.bottom, 132);
}

TEST_F(WindowScrollBarsTest, PositionsStayWithinTheRangeLessThePage) {
  struct Case {
    const char* what;
    int pos;
    int kept;
  } cases[] = {{"inside", 40, 40}, {"past the last page", 95, 90}, {"before the start", -5, 0}};
  // 95 is inside the range but past the last position, 90, so it is cut back to that.
  for (const Case& c : cases) {
    SetScrollPos(hwnd_, SB_VERT, c.pos, TRUE);
    EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), c.kept) << c.what;
  }
  // The last case above left the position at 0.
  EXPECT_EQ(SetScrollPos(hwnd_, SB_VERT, 10, TRUE), 0) << "the previous position";
  // The page of 10 is kept, so the last position becomes 49 - 10 + 1 = 40 and the position 10
  // still fits.
  SetScrollRange(hwnd_, SB_VERT, 0, 49, TRUE);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(hwnd_, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 49);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nPos, 10);
  // With no drag going on, the track position is the position itself.
  EXPECT_EQ(info.nTrackPos, 10);
  int min = -1, max = -1;
  EXPECT_TRUE(GetScrollRange(hwnd_, SB_VERT, &min, &max));
  EXPECT_EQ(max, 49);
}

TEST_F(WindowScrollBarsTest, ClicksSendTheRequestOfThePartClicked) {
  SetScrollPos(hwnd_, SB_VERT, 40, TRUE);
  SetScrollPos(hwnd_, SB_HORZ, 40, TRUE);
  // The vertical bar is 16 x 132: arrows of 16, a track of 100 with a thumb
  // of 10 at 16 + 90 * 40 / 90 = 56.
  RECT thumb = lumaro::user::ScrollThumbRect(hwnd_, SB_VERT);
  // The same place in window coordinates: one pixel of border, the arrow, then 40 of track.
  EXPECT_EQ(thumb.top, 1 + 16 + 40);
  EXPECT_EQ(thumb.bottom - thumb.top, 10);
  struct Case {
    const char* what;
    int bar;
    // Relative to the bar's own corner. The horizontal bar is 182 long, so its right arrow starts
    // at 166. By the same sums as above its track is 150 and its thumb 15 long, at 16 + 135 * 40 /
    // 90 = 76, so 150 lies right of it.
    POINT at;
    Request sent;
  } cases[] = {
      {"up arrow", SB_VERT, {8, 4}, {WM_VSCROLL, SB_LINEUP, 0}},
      {"down arrow", SB_VERT, {8, 128}, {WM_VSCROLL, SB_LINEDOWN, 0}},
      {"track above the thumb", SB_VERT, {8, 30}, {WM_VSCROLL, SB_PAGEUP, 0}},
      {"track below the thumb", SB_VERT, {8, 100}, {WM_VSCROLL, SB_PAGEDOWN, 0}},
      {"left arrow", SB_HORZ, {4, 8}, {WM_HSCROLL, SB_LINELEFT, 0}},
      {"right arrow", SB_HORZ, {176, 8}, {WM_HSCROLL, SB_LINERIGHT, 0}},
      {"track right of the thumb", SB_HORZ, {150, 8}, {WM_HSCROLL, SB_PAGERIGHT, 0}},
  };
  for (const Case& c : cases) {
    log_.clear();
    ASSERT_TRUE(ClickScrollBar(hwnd_, c.bar, c.at)) << c.what;
    // One click gives the request of its part and then SB_ENDSCROLL under the same message.
    EXPECT_EQ(log_, (std::vector<Request>{c.sent, {c.sent.msg, SB_ENDSCROLL, 0}})) << c.what;
  }
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 40) << "the window moves its position itself";

  log_.clear();
  EXPECT_TRUE(EnableScrollBar(hwnd_, SB_VERT, ESB_DISABLE_LTUP));
  ClickScrollBar(hwnd_, SB_VERT, POINT{8, 4});
  EXPECT_TRUE(log_.empty()) << "a greyed arrow sends nothing";
  ClickScrollBar(hwnd_, SB_VERT, POINT{8, 128});
  EXPECT_EQ(log_.size(), 2u) << "the other arrow still works";
}

TEST_F(WindowScrollBarsTest, AThumbDragTracksThenEndsAtItsPlace) {
  // The thumb starts at 0 and goes 46 pixels in two moves, so it is tracked at 23 and then at 46.
  ASSERT_TRUE(DragScrollThumb(hwnd_, SB_VERT, 46, 2));
  // 90 positions over 90 free pixels: one a pixel.
  std::vector<Request> want = {{WM_VSCROLL, SB_THUMBTRACK, 23},
                               {WM_VSCROLL, SB_THUMBTRACK, 46},
                               {WM_VSCROLL, SB_THUMBPOSITION, 46},
                               {WM_VSCROLL, SB_ENDSCROLL, 0}};
  EXPECT_EQ(log_, want);
  SCROLLINFO info{sizeof info, SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd_, SB_VERT, &info);
  EXPECT_EQ(info.nPos, 0) << "the window did not move it";
  log_.clear();
  ASSERT_TRUE(DragScrollThumb(hwnd_, SB_HORZ, 500, 1));
  // One move, so one SB_THUMBTRACK, then the final position and the end.
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_EQ(log_[1], (Request{WM_HSCROLL, SB_THUMBPOSITION, 90})) << "dragged past the end: the last position";
}

TEST_F(WindowScrollBarsTest, TheBarsAreDrawnInTheClassicLook) {
  SetScrollPos(hwnd_, SB_VERT, 40, TRUE);
  // The bars have to be drawn before their pixels are read back below.
  lumaro::dialog::RenderWindow(hwnd_);
  // A window DC, since the bars lie outside the client area; its coordinates are those of
  // ScrollThumbRect.
  HDC dc = GetWindowDC(hwnd_);
  RECT thumb = lumaro::user::ScrollThumbRect(hwnd_, SB_VERT);
  EXPECT_EQ(GetPixel(dc, thumb.left + 5, thumb.top + 5), GetSysColor(COLOR_BTNFACE)) << "the thumb's face";
  EXPECT_EQ(GetPixel(dc, thumb.left, thumb.top), GetSysColor(COLOR_BTNHIGHLIGHT)) << "its raised edge";
  // The middle of the arrow button, which spans 183 to 199 across and 1 to 17 down.
  EXPECT_EQ(GetPixel(dc, 191, 9), GetSysColor(COLOR_BTNTEXT)) << "the up arrow's head";
  int track_y = thumb.bottom + 10;
  // Two neighbours in one row of the track, 10 pixels below the thumb; a plain fill would make
  // them equal.
  COLORREF a = GetPixel(dc, 190, track_y), b = GetPixel(dc, 191, track_y);
  EXPECT_NE(a, b) << "the dithered track";
  EXPECT_EQ(GetPixel(dc, 190, 140), GetSysColor(COLOR_BTNFACE)) << "the corner";
  ReleaseDC(hwnd_, dc);
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(hwnd_, ::testing::TempDir() + "window_scroll_bars.png"));
}

TEST_F(WindowScrollBarsTest, ScrollWindowExMovesThePixelsAndInvalidatesWhatTheyUncover) {
  // Each row of the client in a colour of its own.
  HDC dc = GetDC(hwnd_);
  for (int y = 0; y < 132; ++y) {
    RECT row{0, y, 182, y + 1};
    // The colour tells which row a pixel came from.
    HBRUSH brush = CreateSolidBrush(RGB(y, 255 - y, 7));
    FillRect(dc, &row, brush);
    DeleteObject(brush);
  }
  // Clears what is already waiting to be painted, so that the update checked below comes from the
  // scroll alone.
  ValidateRect(hwnd_, nullptr);
  RECT update{};
  EXPECT_EQ(ScrollWindowEx(hwnd_, 0, -10, nullptr, nullptr, HRGN(), &update, SW_INVALIDATE), SIMPLEREGION);
  // Row y now shows what was row y + 10, whose green was 255 - (y + 10). Row 121 is the last one
  // filled by the move, from row 131; rows 122 to 131 are uncovered.
  for (int y : {0, 50, 121}) EXPECT_EQ(GetPixel(dc, 30, y), RGB(y + 10, 245 - y, 7)) << "row " << y;
  EXPECT_EQ(update.top, 122);
  EXPECT_EQ(update.bottom, 132);
  EXPECT_EQ(update.right, 182);
  RECT pending{};
  EXPECT_TRUE(GetUpdateRect(hwnd_, &pending, FALSE));
  EXPECT_EQ(pending.top, 122);

  ValidateRect(hwnd_, nullptr);
  // The strip above and the strip at the left form an L, which is no single rectangle.
  EXPECT_EQ(ScrollWindowEx(hwnd_, 5, 5, nullptr, nullptr, HRGN(), &update, SW_INVALIDATE), COMPLEXREGION)
      << "both ways: the rows above and the columns beside";
  // This pixel came from (30, 50), which held the colour of row 60 after the first scroll.
  EXPECT_EQ(GetPixel(dc, 35, 55), RGB(60, 195, 7));
  // With no distance nothing is uncovered.
  EXPECT_EQ(ScrollWindowEx(hwnd_, 0, 0, nullptr, nullptr, HRGN(), &update, 0), NULLREGION);

  // A part still waiting to be painted moves with its pixels.
  ValidateRect(hwnd_, nullptr);
  RECT stale{40, 40, 60, 50};
  InvalidateRect(hwnd_, &stale, FALSE);
  // Without SW_INVALIDATE the uncovered rows at the bottom are not added. If they were, the
  // pending rectangle would reach down to 132 and not end at 30.
  ScrollWindowEx(hwnd_, 0, -20, nullptr, nullptr, HRGN(), nullptr, 0);
  ASSERT_TRUE(GetUpdateRect(hwnd_, &pending, FALSE));
  EXPECT_EQ(pending.top, 20);
  EXPECT_EQ(pending.bottom, 30);
  EXPECT_EQ(pending.left, 40);
  ReleaseDC(hwnd_, dc);
}

}  // namespace
