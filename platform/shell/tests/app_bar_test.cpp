// Application bars: reserved edges taken from the work area of every process
// and given back, the other bars told, and full-screen windows announced.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/shell/app_bar.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

constexpr UINT kCallback = WM_USER + 24;
// BarProc is a plain function without access to the fixture, so it reaches the running test's
// vectors through these two pointers. They must be set before a bar can receive a callback.
std::vector<std::pair<HWND, LPARAM>>* heard = nullptr;  // ABN_FULLSCREENAPP: which bar, TRUE or FALSE
std::vector<HWND>* moved = nullptr;                     // ABN_POSCHANGED: which bar

LRESULT CALLBACK BarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kCallback && wparam == ABN_FULLSCREENAPP) {
    heard->emplace_back(hwnd, lparam);
    // As a bar does: behind the full-screen window, without activation.
    if (lparam) SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
  }
  if (msg == kCallback && wparam == ABN_POSCHANGED) {
    moved->push_back(hwnd);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class AppBar : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    heard = &heard_;
    moved = &moved_;
    WNDCLASS wc{};
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = "BarClass";
    RegisterClass(&wc);
  }
  void TearDown() override {
    // Windows go first: a class cannot be unregistered while windows of it exist, and BarProc may
    // still run during destruction, so the pointers are nulled last.
    for (HWND w : windows_) DestroyWindow(w);
    UnregisterClass("BarClass", nullptr);
    heard = nullptr;
    moved = nullptr;
  }
  // Takes edges, while CreateWindow wants width and height, hence the subtractions. The window is
  // recorded for TearDown; a test that destroys one itself must also take it out of windows_.
  HWND Window(RECT r, DWORD style = WS_POPUP | WS_VISIBLE) {
    HWND w = CreateWindow("BarClass", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                          nullptr, nullptr);
    windows_.push_back(w);
    return w;
  }
  // Fills a complete request. The calls write their answer into the same record, so a test keeps
  // it and adjusts rc between ABM_QUERYPOS and ABM_SETPOS.
  static APPBARDATA Data(HWND w, UINT edge = ABE_LEFT, RECT rc = {}) {
    APPBARDATA d{};
    d.cbSize = sizeof d;
    d.hWnd = w;
    d.uCallbackMessage = kCallback;
    d.uEdge = edge;
    d.rc = rc;
    return d;
  }
  static RECT WorkArea() {
    RECT r{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
    return r;
  }
  // The condition is never true, so the limit of 50 ends the pumping. Tests call this before they
  // look at heard_ or moved_, because BarProc fills those only when messages are delivered.
  static void Pump() {
    lumaro::user::PumpMessagesUntil([] { return false; }, 50);
  }
  std::vector<HWND> windows_;
  std::vector<std::pair<HWND, LPARAM>> heard_;
  std::vector<HWND> moved_;
};

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rr, LONG b, const char* what) {
  EXPECT_EQ(r.left, l) << what;
  EXPECT_EQ(r.top, t) << what;
  EXPECT_EQ(r.right, rr) << what;
  EXPECT_EQ(r.bottom, b) << what;
}

TEST_F(AppBar, ReservedEdgesLeaveTheWorkAreaAndComeBack) {
  // The screen is 1024 by 768, so a bottom edge of 740 leaves 28 rows to the task bar.
  ExpectRect(WorkArea(), 0, 0, 1024, 740, "the screen less the task bar");
  HWND left = Window({0, 0, 10, 10}), top = Window({0, 0, 10, 10});
  APPBARDATA d = Data(left);
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &d));
  EXPECT_FALSE(SHAppBarMessage(ABM_NEW, &d)) << "a bar already";
  d.rc = RECT{0, 0, 1024, 768};
  ASSERT_TRUE(SHAppBarMessage(ABM_QUERYPOS, &d));
  ExpectRect(d.rc, 0, 0, 1024, 740, "the query keeps out of the task bar");
  // The query only limits the proposal; the bar then cuts it to its own thickness, here right = 0
  // + 80, and reserves that with ABM_SETPOS.
  d.rc.right = d.rc.left + 80;
  ASSERT_TRUE(SHAppBarMessage(ABM_SETPOS, &d));
  ExpectRect(WorkArea(), 80, 0, 1024, 740, "the left edge reserved");

  APPBARDATA t = Data(top, ABE_TOP, RECT{0, 0, 1024, 768});
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &t));
  ASSERT_TRUE(SHAppBarMessage(ABM_QUERYPOS, &t));
  ExpectRect(t.rc, 80, 0, 1024, 740, "a second bar keeps off the first one's edge");
  // The query moved the left edge to 80 but kept the top at 0, so the bottom becomes 0 + 50 and
  // the work area starts at (80, 50).
  t.rc.bottom = t.rc.top + 50;
  ASSERT_TRUE(SHAppBarMessage(ABM_SETPOS, &t));
  ExpectRect(WorkArea(), 80, 50, 1024, 740, "both edges reserved");
  Pump();
  // Only left is listed: it was the sole bar when it reserved its own edge, and top is not told of
  // the change it made itself.
  EXPECT_EQ(moved_, std::vector<HWND>{left}) << "the other bar hears of the change";

  // Hiding as a bar does: its reserved area shrunk to nothing along its edge.
  d.rc.right = d.rc.left;
  ASSERT_TRUE(SHAppBarMessage(ABM_SETPOS, &d));
  ExpectRect(WorkArea(), 0, 50, 1024, 740, "an empty rectangle reserves nothing");
  // The bar with the empty rectangle is still registered, so activation succeeds.
  EXPECT_TRUE(SHAppBarMessage(ABM_ACTIVATE, &d));
  EXPECT_TRUE(SHAppBarMessage(ABM_REMOVE, &t));
  EXPECT_FALSE(SHAppBarMessage(ABM_REMOVE, &t)) << "no bar any more";
  ExpectRect(WorkArea(), 0, 0, 1024, 740, "the top edge given back");
  DestroyWindow(left);
  // left was created first, so it is the first entry; erasing it keeps TearDown from destroying it
  // again. It was never removed with ABM_REMOVE, so the call below shows that losing the window is
  // enough.
  windows_.erase(windows_.begin());
  EXPECT_FALSE(SHAppBarMessage(ABM_QUERYPOS, &d)) << "a gone window is no bar";
}

TEST_F(AppBar, BadCallsAnswerZero) {
  HWND w = Window({0, 0, 10, 10});
  struct Case {
    const char* what;
    DWORD message;
    DWORD size;
    UINT edge;
  } cases[] = {
      {"a size of another layout", ABM_NEW, sizeof(APPBARDATA) - 4, ABE_LEFT},
      {"a position before ABM_NEW", ABM_SETPOS, sizeof(APPBARDATA), ABE_LEFT},
      {"an unknown message", 77, sizeof(APPBARDATA), ABE_LEFT},
  };
  // These cases run before w becomes a bar, which the ABM_SETPOS case depends on. Data fills in
  // the right size, then the case's own replaces it.
  for (const Case& c : cases) {
    APPBARDATA d = Data(w, c.edge, RECT{0, 0, 10, 10});
    d.cbSize = c.size;
    EXPECT_EQ(SHAppBarMessage(c.message, &d), 0u) << c.what;
  }
  // Edge 9 is accepted by ABM_NEW, so the zero that follows comes from ABM_SETPOS checking the
  // edge.
  APPBARDATA d = Data(w, 9, RECT{0, 0, 10, 10});
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &d));
  EXPECT_EQ(SHAppBarMessage(ABM_SETPOS, &d), 0u) << "no such edge";
  EXPECT_EQ(SHAppBarMessage(ABM_NEW, nullptr), 0u);
}

TEST_F(AppBar, AFullScreenWindowInFrontIsAnnouncedAndItsEnd) {
  HWND bar = Window({0, 0, 60, 740}), other = Window({100, 100, 300, 300});
  APPBARDATA d = Data(bar);
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &d));
  // Made topmost so that the later checks can show the bar leaving the topmost band.
  SetWindowPos(bar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(other);
  Pump();
  EXPECT_TRUE(heard_.empty()) << "a window smaller than the screen";

  HWND full = Window({0, 0, 1024, 768});
  SetForegroundWindow(full);
  Pump();
  ASSERT_EQ(heard_.size(), 1u);
  // BarProc answered TRUE by moving the bar to HWND_BOTTOM without activating it; the foreground,
  // Z order and style checks below see the result of that.
  EXPECT_EQ(heard_[0], std::make_pair(bar, LPARAM{TRUE}));
  EXPECT_EQ(GetForegroundWindow(), full) << "the bar was not activated";
  EXPECT_EQ(GetWindow(full, GW_HWNDFIRST), full) << "the full-screen window in front";
  EXPECT_EQ(GetWindow(full, GW_HWNDLAST), bar) << "the bar behind every window";
  EXPECT_FALSE(GetWindowLong(bar, GWL_EXSTYLE) & WS_EX_TOPMOST) << "out of the topmost band";
  SetForegroundWindow(full);
  Pump();
  EXPECT_EQ(heard_.size(), 1u) << "told once";

  SetForegroundWindow(other);
  Pump();
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[1], std::make_pair(bar, LPARAM{FALSE})) << "another window in front ends it";

  // Two more announcements are expected, making four: TRUE when full comes to the front again and
  // FALSE when it is hidden. Bringing the hidden window forward and destroying it add none.
  SetForegroundWindow(full);
  ShowWindow(full, SW_HIDE);
  SetForegroundWindow(full);  // hidden: covers nothing
  DestroyWindow(full);
  // full was the last window created, so it is the last entry.
  windows_.pop_back();
  Pump();
  ASSERT_EQ(heard_.size(), 4u);
  EXPECT_EQ(heard_[2].second, TRUE);
  EXPECT_EQ(heard_[3].second, FALSE) << "hiding it ends it";
}

TEST_F(AppBar, ABarOfAnotherProcessShrinksTheWorkAreaUntilItIsKilled) {
  lumaro::test::ChildProcess peer(APP_BAR_PEER, {std::to_string(ABE_LEFT), "70"});
  // The peer starts in its own time, so its reservation is polled for. After 20000 ms the loop
  // gives up and the check below fails instead of the test hanging.
  auto deadline = lumaro::RootClockMilliseconds() + 20000;
  while (WorkArea().left != 70 && lumaro::RootClockMilliseconds() < deadline) Sleep(10);
  ExpectRect(WorkArea(), 70, 0, 1024, 740, "the peer's left edge");
  HWND peer_bar = FindWindow("Static", "peer bar");
  ASSERT_TRUE(peer_bar);
  EXPECT_TRUE(GetWindowLong(peer_bar, GWL_EXSTYLE) & WS_EX_TOPMOST) << "read from the other process";
  HWND mine = Window({0, 0, 10, 10});
  EXPECT_EQ(GetWindow(mine, GW_HWNDFIRST), peer_bar) << "one Z order for the root";
  APPBARDATA d = Data(mine);
  ASSERT_TRUE(SHAppBarMessage(ABM_NEW, &d));
  // SIGKILL cannot be handled, so the peer has no chance to send ABM_REMOVE. Wait returns once the
  // process has ended, and only then is the work area read.
  ASSERT_EQ(kill(peer.pid(), SIGKILL), 0);
  ASSERT_TRUE(peer.Wait(10000));
  ExpectRect(WorkArea(), 0, 0, 1024, 740, "a killed bar's edge given back");
  Pump();
  // mine registered after the peer had reserved its edge and never reserved one itself, so its
  // single entry comes from the peer's end.
  EXPECT_EQ(moved_, std::vector<HWND>{mine}) << "the bar left hears of it";
}

}  // namespace
