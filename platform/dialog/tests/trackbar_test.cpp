// The trackbar as its parent and a person see it: where its ticks are, how
// keys, clicks and a drag of the thumb move it, and what the parent hears.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace {

// Checks a trackbar with the range 25 to 400, starting at 100, through its own messages and
// through scripted input. The parent's window procedure appends each WM_HSCROLL to this list,
// which is global because the procedure has no access to the fixture. SetUp empties the list
// before it makes the windows, and a test empties it again before a step whose notices it counts,
// since earlier steps leave theirs behind.
std::vector<std::pair<int, int>> heard;  // (code, position) of WM_HSCROLL

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_HSCROLL) heard.emplace_back(LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class TrackbarTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    heard.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "TrackbarParent";
    RegisterClass(&wc);
    parent_ = CreateWindow("TrackbarParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr, nullptr,
                           nullptr);
    bar_ = CreateWindow(TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 10, 10, 316, 30, parent_, nullptr,
                        nullptr, nullptr);
    SendMessage(bar_, TBM_SETRANGEMIN, FALSE, 25);
    SendMessage(bar_, TBM_SETRANGEMAX, FALSE, 400);
    // A tick each 25 from 25 to 400 leaves 14 inside the ends, 50 to 375, numbered 0 to 13.
    SendMessage(bar_, TBM_SETTICFREQ, 25, 0);
    SendMessage(bar_, TBM_SETPAGESIZE, 0, 25);
    SendMessage(bar_, TBM_SETPOS, TRUE, 100);
  }
  void TearDown() override { DestroyWindow(parent_); }
  int Pos() const { return static_cast<int>(SendMessage(bar_, TBM_GETPOS, 0, 0)); }
  // Packs a point for a mouse message at half the height of the 30-pixel bar.
  LPARAM At(int x) const { return MAKELONG(static_cast<WORD>(x), 15); }
  HWND parent_{}, bar_{};
};

TEST_F(TrackbarTest, TicksLieOnTheChannelWithoutItsEnds) {
  RECT channel{};
  SendMessage(bar_, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  EXPECT_LT(channel.left, channel.right);
  // Tick n stands for position 50 + 25 * n.
  int first = static_cast<int>(SendMessage(bar_, TBM_GETTICPOS, 0, 0));   // 50
  int last = static_cast<int>(SendMessage(bar_, TBM_GETTICPOS, 13, 0));   // 375
  EXPECT_GT(first, channel.left);
  EXPECT_LT(last, channel.right);
  EXPECT_EQ(SendMessage(bar_, TBM_GETTICPOS, 14, 0), -1) << "400 is the end, not given";
  int step = static_cast<int>(SendMessage(bar_, TBM_GETTICPOS, 1, 0)) - first;
  // The step is measured in whole pixels, so it may be off by up to one pixel, and 13 steps by up
  // to 13.
  EXPECT_NEAR(last - first, 13 * step, 13) << "evenly spaced";
  RECT thumb{};
  SendMessage(bar_, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // Tick 2 is 50 + 2 * 25 = 100, the position SetUp chose.
  EXPECT_NEAR((thumb.left + thumb.right) / 2, SendMessage(bar_, TBM_GETTICPOS, 2, 0), 1) << "the thumb at 100";
  lumaro::dialog::RenderWindow(parent_);
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(parent_, ::testing::TempDir() + "/trackbar.png"));
}

TEST_F(TrackbarTest, KeysMoveByTheLineAndThePage) {
  // PressKey names no window, so the bar needs the focus to receive the keys.
  SetFocus(bar_);
  SendMessage(bar_, TBM_SETLINESIZE, 0, 5);
  struct Step {
    const char* what;
    int key, pos, code;
  } steps[] = {
      {"right: a line", VK_RIGHT, 105, TB_LINEDOWN}, {"left", VK_LEFT, 100, TB_LINEUP},
      {"page down", VK_NEXT, 125, TB_PAGEDOWN},      {"page up", VK_PRIOR, 100, TB_PAGEUP},
      {"end", VK_END, 400, TB_BOTTOM},               {"home", VK_HOME, 25, TB_TOP},
  };
  // The order of the rows matters, as each starts where the one before ended: 100, 105, 100, 125,
  // 100, 400, 25. Each key gives two notices, its own code and then TB_ENDTRACK.
  for (const Step& s : steps) {
    heard.clear();
    lumaro::dialog::PressKey(s.key);
    EXPECT_EQ(Pos(), s.pos) << s.what;
    ASSERT_EQ(heard.size(), 2u) << s.what;
    EXPECT_EQ(heard[0].first, s.code) << s.what;
    EXPECT_EQ(heard[1].first, TB_ENDTRACK) << s.what;
  }
}

TEST_F(TrackbarTest, TheThumbFollowsADragAndTheParentHearsWhereItStopped) {
  RECT thumb{};
  SendMessage(bar_, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // 50 + 6 * 25 = 200.
  int to = static_cast<int>(SendMessage(bar_, TBM_GETTICPOS, 6, 0));  // 200
  // The press is on the middle of the thumb, so the pointer and the thumb's middle stay together
  // during the drag.
  SendMessage(bar_, WM_LBUTTONDOWN, MK_LBUTTON, At((thumb.left + thumb.right) / 2));
  EXPECT_EQ(GetCapture(), bar_);
  SendMessage(bar_, WM_MOUSEMOVE, MK_LBUTTON, At(to - 20));
  SendMessage(bar_, WM_MOUSEMOVE, MK_LBUTTON, At(to));
  SendMessage(bar_, WM_LBUTTONUP, 0, At(to));
  EXPECT_EQ(Pos(), 200);
  EXPECT_EQ(GetCapture(), HWND());
  // Only the last three notices are fixed; how many TB_THUMBTRACK come before them is left open.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[heard.size() - 3], std::make_pair(TB_THUMBTRACK, 200));
  EXPECT_EQ(heard[heard.size() - 2], std::make_pair(TB_THUMBPOSITION, 200));
  EXPECT_EQ(heard.back().first, TB_ENDTRACK);
  heard.clear();
  // The thumb is at 200 and the click well to its right, so one page of 25 gives 225, not the
  // place clicked.
  lumaro::dialog::Click(bar_, POINT{to + 100, 15});
  EXPECT_EQ(Pos(), 225) << "a click beside the thumb moves a page";
}

}  // namespace
