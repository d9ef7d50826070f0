// The tool tip control: tools added, counted, read and removed; a pointer
// resting on a tool shows its tip after the initial delay on the root clock
// (not before), a move off it or a press hides it, and an inactive control
// shows none.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/dialog/tooltips.h"
#include "platform/kernel/clock.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

// Drives a tool tip window through the messages an application sends and checks what it then
// shows. SetUp makes an owner and a tip with two tools; MoveTo relays a pointer move, Wait moves
// the root clock and pumps so that the tip's timer can fire, and Shown reads the outcome. The tip
// learns of the pointer's moves only from relayed messages, so a test has to relay each move, and
// advance the clock and pump, before it looks for a new tip.
class Tooltip : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lumaro::PinRootClock(1700000000, 0));
    ASSERT_TRUE(lumaro::SetRootClockScale(0.0001));  // the tests move it themselves
    owner_ = CreateWindow("Static", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr, nullptr,
                          nullptr);
    tip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "TOOLTIP", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 10, 10, owner_,
                          nullptr, nullptr, nullptr);
    AddTool(1, RECT{0, 0, 50, 50}, "Copy the page");
    AddTool(2, RECT{100, 0, 150, 50}, "Send a fax");
  }
  void TearDown() override {
    DestroyWindow(tip_);
    DestroyWindow(owner_);
  }
  // The rectangle is in the owner's client coordinates. The flags stay zero, so the id is a plain
  // number and not a window handle.
  void AddTool(UINT_PTR id, RECT r, const char* text) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = owner_;
    ti.uId = id;
    ti.rect = r;
    ti.lpszText = const_cast<LPSTR>(text);
    EXPECT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  void MoveTo(POINT p) {
    POINT screen = p;
    // Both are needed: the relayed message, in client coordinates, picks the tool, while the tip
    // is placed by the cursor's position on the screen.
    ClientToScreen(owner_, &screen);
    SetCursorPos(screen.x, screen.y);
    MSG m{owner_, WM_MOUSEMOVE, 0, MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)), 0, screen};
    SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  void Wait(DWORD ms) {
    lumaro::AdvanceRootClock(ms);
    // The condition is never true, so it never ends the pump early.
    lumaro::user::PumpMessagesUntil([] { return false; }, 30);
  }
  std::string Shown() {
    if (!IsWindowVisible(tip_)) return "";
    char text[80] = "";
    GetWindowText(tip_, text, sizeof text);
    return text;
  }
  HWND owner_{}, tip_{};
};

TEST_F(Tooltip, ToolsAreCountedReadAndRemoved) {
  EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 2);
  char text[80] = "";
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = owner_;
  ti.uId = 2;
  ti.lpszText = text;
  SendMessage(tip_, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(text, "Send a fax");
  EXPECT_FALSE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) << "the same tool twice";
  SendMessage(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  // Tool 2 is gone by now, so only the size can be the reason for this refusal.
  ti.cbSize = 3;
  EXPECT_FALSE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) << "a record of no known size";
}

TEST_F(Tooltip, TheTipShowsAfterTheDelayAndGoesWithThePointer) {
  MoveTo(POINT{10, 10});
  Wait(kTooltipInitialDelay - 100);
  EXPECT_EQ(Shown(), "") << "not before the delay";
  // The two waits add up to the delay plus 100.
  Wait(200);
  EXPECT_EQ(Shown(), "Copy the page");
  RECT r{};
  GetWindowRect(tip_, &r);
  // Client point (10, 10) of an owner at (100, 100) is (110, 110) on the screen; the tip goes 20
  // below that.
  EXPECT_EQ(r.left, 110) << "below and right of the pointer";
  EXPECT_EQ(r.top, 130);
  lumaro::dialog::RenderWindow(tip_);
  ASSERT_TRUE(lumaro::dialog::WriteWindowImage(tip_, root_.path() + "/tooltip.png"));
  MoveTo(POINT{20, 20});
  EXPECT_EQ(Shown(), "Copy the page") << "the same tool: it stays";
  MoveTo(POINT{120, 10});
  EXPECT_EQ(Shown(), "") << "another tool: hidden until its own delay";
  Wait(kTooltipInitialDelay + 10);
  EXPECT_EQ(Shown(), "Send a fax");
  MSG press{owner_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(120, 10), 0, {}};
  SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&press));
  EXPECT_EQ(Shown(), "") << "a press hides it";
  // This point lies in the gap between the two tools, so no tool is current when the tip is made
  // inactive.
  MoveTo(POINT{70, 10});
  SendMessage(tip_, TTM_ACTIVATE, FALSE, 0);
  MoveTo(POINT{10, 10});
  Wait(kTooltipInitialDelay + 10);
  EXPECT_EQ(Shown(), "") << "inactive: no tip";
}

}  // namespace
