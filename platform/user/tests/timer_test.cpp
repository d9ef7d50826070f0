#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/test_root.h"
#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace {

std::vector<UINT_PTR> ticks;

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_TIMER) {
    ticks.push_back(wparam);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

void CALLBACK ThreadTimerProc(HWND, UINT, UINT_PTR id, DWORD) { ticks.push_back(1000 + id); }

class Timers : public lumaro::test::RootedTest {};

TEST_F(Timers, FireInTheOrderOfTheirPeriodsUntilKilled) {
  WNDCLASS wc{};
  wc.lpfnWndProc = TimerWindowProc;
  wc.lpszClassName = "TimerWindow";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("TimerWindow", "t", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ticks.clear();
  SetTimer(hwnd, 2, 120, nullptr);
  SetTimer(hwnd, 1, 40, nullptr);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return ticks.size() >= 2 && ticks.back() == 2; }, 5000));
  EXPECT_EQ(ticks.front(), 1u);
  EXPECT_GE(ticks.size(), 3u);  // timer 1 ticked at 40 and 80 before timer 2 at 120

  EXPECT_TRUE(KillTimer(hwnd, 1));
  EXPECT_FALSE(KillTimer(hwnd, 1));
  ticks.clear();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return ticks.size() >= 2; }, 5000));
  EXPECT_EQ(ticks, (std::vector<UINT_PTR>{2, 2}));

  DestroyWindow(hwnd);  // its timers end with it
  UINT_PTR id = SetTimer(nullptr, 0, 10, ThreadTimerProc);
  ASSERT_NE(id, 0u);
  ticks.clear();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return !ticks.empty(); }, 5000));
  EXPECT_EQ(ticks.front(), 1000 + id);
  KillTimer(nullptr, id);
}

}  // namespace
