// Placing windows, and posting without duplicates into queues that may be full.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "devgate/devgate_utils.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

class WindowsMessagesTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "PlacedWindow";
    RegisterClass(&wc);
  }
  static HWND Make(int x, int y, int cx, int cy, HWND parent = nullptr) {
    return CreateWindow("PlacedWindow", "", parent ? WS_CHILD : WS_OVERLAPPED, x, y, cx, cy, parent, nullptr,
                        nullptr, nullptr);
  }
  static RECT RectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
};

TEST_F(WindowsMessagesTest, WindowsArePlacedInTheWorkAreaOrTheirParent) {
  RECT work;
  GetWorkArea(&work);
  EXPECT_EQ(work.left, 0);
  EXPECT_EQ(work.right, 1024);
  EXPECT_LT(work.bottom, 768) << "the task bar's place is no work area";
  struct Case {
    UINT flags;
    LONG left, top;
  } cases[] = {
      {0x22, (1024 - 200) / 2, (work.bottom - 100) / 2},
      {0x11, 0, 0},
      {0x44, 1024 - 200, work.bottom - 100},
      {0x20, (1024 - 200) / 2, 50},
      {0x00, 30, 50},
  };
  for (const auto& c : cases) {
    HWND w = Make(30, 50, 200, 100);
    ASSERT_TRUE(PositionWindow(w, c.flags));
    RECT r = RectOf(w);
    EXPECT_EQ(r.left, c.left) << std::hex << c.flags;
    EXPECT_EQ(r.top, c.top) << std::hex << c.flags;
    EXPECT_EQ(r.right - r.left, 200) << "the size stays";
    DestroyWindow(w);
  }
  HWND parent = Make(100, 100, 400, 300);
  HWND child = Make(0, 0, 100, 50, parent);
  ASSERT_TRUE(PositionWindow(child, 0x122));
  RECT p = RectOf(parent), r = RectOf(child);
  EXPECT_EQ(r.left - p.left, (400 - 100) / 2);
  EXPECT_EQ(r.top - p.top, (300 - 50) / 2);
  DestroyWindow(parent);
}

TEST_F(WindowsMessagesTest, RectanglesAreKeptInsideTheirBounds) {
  RECT bounds{0, 0, 100, 100};
  struct Case {
    RECT in, out;
  } cases[] = {
      {{90, 90, 120, 110}, {70, 80, 100, 100}},
      {{-10, -20, 20, 10}, {0, 0, 30, 30}},
      {{10, 10, 20, 20}, {10, 10, 20, 20}},
      {{-10, -10, 150, 50}, {0, 0, 160, 60}},  // too wide: the left and top edges win
  };
  for (auto c : cases) {
    KeepInsideRect(&c.in, &bounds);
    EXPECT_EQ(c.in.left, c.out.left);
    EXPECT_EQ(c.in.top, c.out.top);
    EXPECT_EQ(c.in.right, c.out.right);
    EXPECT_EQ(c.in.bottom, c.out.bottom);
  }
}

TEST_F(WindowsMessagesTest, LikeMessagesAreFoundByTheirWords) {
  HWND w = Make(0, 0, 10, 10);
  PostMessage(w, 2000, MAKELONG(5, 6), MAKELONG(7, 8));
  struct Case {
    WPARAM wparam;
    LPARAM lparam;
    UINT match;
    BOOL found;
  } cases[] = {
      {0, 0, 0x10, TRUE},                        {MAKELONG(5, 6), 0, 0x1C, TRUE},
      {MAKELONG(5, 9), 0, 0x1C, FALSE},          {MAKELONG(5, 9), 0, 0x14, TRUE},
      {0, MAKELONG(7, 0), 0x11, TRUE},           {0, MAKELONG(7, 0), 0x13, FALSE},
      {MAKELONG(5, 6), MAKELONG(7, 8), 0x1F, TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(HasQueuedMessage(w, 2000, c.wparam, c.lparam, c.match), c.found) << c.match;
  EXPECT_FALSE(HasQueuedMessage(w, 2001, 0, 0, 0x10));
  EXPECT_EQ(PostMessageWait(w, 2000, 1, 1, 100, 16), kPostQueuedAlready);
  EXPECT_EQ(PostMessageWait(w, 2000, MAKELONG(5, 9), 0, 100, 28), kPostDone) << "another wParam";
  EXPECT_EQ(PostMessageWait(w, 2000, 0, 0, 100, 0), kPostDone) << "no match flags: always posted";
  EXPECT_EQ(lumaro::user::PendingMessageCount(), 3u);
  DestroyWindow(w);
}

TEST_F(WindowsMessagesTest, AFullQueueTimesOutAndAGoneWindowIsReported) {
  lumaro::SetRootClockScale(50);
  lumaro::user::SetMessageQueueLimit(3);
  std::mutex lock;
  std::condition_variable changed;
  HWND target;
  bool destroy = false, done = false;
  // A thread whose window's queue nobody empties.
  std::thread owner([&] {
    std::unique_lock<std::mutex> hold(lock);
    target = Make(0, 0, 10, 10);
    changed.notify_all();
    changed.wait(hold, [&] { return destroy; });
    DestroyWindow(target);
    done = true;
    changed.notify_all();
  });
  {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return static_cast<bool>(target); });
  }
  lumaro::user::SetMessageQueueLimit(10000);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PostMessage(target, 2000 + i, 0, 0));
  std::uint64_t start = lumaro::RootClockMilliseconds();
  EXPECT_EQ(PostMessageWait(target, 2100, 0, 0, 2000, 16), kPostTimedOut);
  EXPECT_GE(lumaro::RootClockMilliseconds() - start, 2000u);
  {
    std::unique_lock<std::mutex> hold(lock);
    destroy = true;
    changed.notify_all();
    changed.wait(hold, [&] { return done; });
  }
  EXPECT_EQ(PostMessageWait(target, 2100, 0, 0, 2000, 16), kPostWindowGone);
  owner.join();
}

TEST_F(WindowsMessagesTest, DialogItemsAreEnabledOnlyWhenTheirStateDiffers) {
  HWND dialog = Make(0, 0, 100, 100);
  HWND item = CreateWindow("Button", "x", WS_CHILD, 0, 0, 10, 10, dialog, HMENU::FromValue(7), nullptr, nullptr);
  SetDlgItemEnable(dialog, 7, FALSE);
  EXPECT_FALSE(IsWindowEnabled(item));
  SetDlgItemEnable(dialog, 7, TRUE);
  EXPECT_TRUE(IsWindowEnabled(item));
  SetDlgItemEnable(dialog, 99, TRUE);  // no such item
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace devgate::test
