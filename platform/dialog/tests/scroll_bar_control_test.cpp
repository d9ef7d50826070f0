// The scroll bar control as its parent and a person see it: what clicks,
// a thumb drag and keys ask the parent for, that the thumb moves only when
// the parent sets it, and the scroll calls on the control's own window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

namespace {

struct Heard {
  UINT message;
  int code;
  int position;  // the high word, signed
  HWND bar;
};
std::vector<Heard> heard;
bool follow = false;  // the parent sets the position it is told, as dialogs do

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
    HWND bar = HWND::FromValue(static_cast<std::uint32_t>(lparam));
    heard.push_back({msg, LOWORD(wparam), static_cast<short>(HIWORD(wparam)), bar});
    int code = LOWORD(wparam);
    if (follow && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)) {
      SetScrollPos(bar, SB_CTL, static_cast<short>(HIWORD(wparam)), TRUE);
    }
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class ScrollBarControlTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    heard.clear();
    follow = false;
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ScrollBarParent";
    RegisterClass(&wc);
    parent_ = CreateWindow("ScrollBarParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr, nullptr,
                           nullptr);
    bar_ = CreateWindow(WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ, 10, 10, 216, 16, parent_,
                        nullptr, nullptr, nullptr);
    SetScrollRange(bar_, SB_CTL, -100, 100, FALSE);
    SetScrollPos(bar_, SB_CTL, 0, TRUE);
  }
  void TearDown() override { DestroyWindow(parent_); }
  std::string Codes() const {
    std::string out;
    for (const Heard& h : heard) {
      out += std::to_string(h.code);
      if (h.code == SB_THUMBTRACK || h.code == SB_THUMBPOSITION) out += "@" + std::to_string(h.position);
      out += " ";
    }
    return out;
  }
  HWND parent_{}, bar_{};
};

TEST_F(ScrollBarControlTest, ClicksAskForALineOrAPageAndTheThumbStaysUntilTold) {
  struct Case {
    const char* what;
    POINT at;
    int code;
  };
  // Arrows 16 pixels wide at both ends, the thumb (16 wide) in the middle of the 184-pixel track.
  const Case cases[] = {{"left arrow", {5, 8}, SB_LINELEFT},
                        {"right arrow", {210, 8}, SB_LINERIGHT},
                        {"track left of the thumb", {40, 8}, SB_PAGELEFT},
                        {"track right of the thumb", {180, 8}, SB_PAGERIGHT}};
  for (const Case& c : cases) {
    heard.clear();
    lumaro::dialog::Click(bar_, c.at);
    ASSERT_EQ(heard.size(), 2u) << c.what;
    EXPECT_EQ(heard[0].message, WM_HSCROLL) << c.what;
    EXPECT_EQ(heard[0].code, c.code) << c.what;
    EXPECT_EQ(heard[0].bar, bar_) << c.what;
    EXPECT_EQ(heard[1].code, SB_ENDSCROLL) << c.what;
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 0) << c.what << ": the parent did not move it";
  }
  EXPECT_EQ(SetScrollPos(bar_, SB_CTL, 250, TRUE), 0);
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 100) << "kept within the range";
  lumaro::dialog::RenderWindow(parent_);
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(parent_, ::testing::TempDir() + "/scroll_bar_control.png"));
}

TEST_F(ScrollBarControlTest, ADragTracksThePointerAndEndsAtTheRelease) {
  follow = true;
  // The thumb's middle at position 0: 16 + (184 - 16) / 2 + 8.
  lumaro::dialog::Drag(bar_, POINT{108, 8}, POINT{-50, 8}, 2);
  std::string codes = Codes();
  // Halfway the pointer is at 29, the thumb 5 pixels into the 168 it travels.
  EXPECT_EQ(codes, "5@-94 5@-100 4@-100 8 ") << "halfway, then past the left end";
  EXPECT_EQ(GetScrollPos(bar_, SB_CTL), -100);
}

TEST_F(ScrollBarControlTest, TheFocusedBarTakesTheArrowAndEndKeys) {
  SetFocus(bar_);
  for (int key : {VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_UP}) lumaro::dialog::PressKey(key);
  EXPECT_EQ(Codes(), "0 8 1 8 2 8 3 8 6 8 7 8 ") << "Up is not a horizontal bar's key";
}

TEST_F(ScrollBarControlTest, AnUprightBarAsksWithVerticalScrolls) {
  HWND upright = CreateWindow(WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 300, 10, 16, 150, parent_, nullptr,
                              nullptr, nullptr);
  SendMessage(upright, SBM_SETRANGE, 0, 10);
  lumaro::dialog::Click(upright, POINT{8, 145});
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].message, WM_VSCROLL);
  EXPECT_EQ(heard[0].code, SB_LINEDOWN);
  int min = -1, max = -1;
  GetScrollRange(upright, SB_CTL, &min, &max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 10);
}

}  // namespace
