/*
 * Checks that timers fire in the order they fall due, stop when killed, and follow the root's
 * clock when it runs fast. The handlers note each firing in one shared list, and the cases pump
 * messages until it holds what they wait for. MakeTimerWindow empties that list, so timers are set
 * after calling it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/kernel/clock.h"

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

// Adds 1000 to tell a thread timer's tick from a window timer's: id 3 is noted as 1003.
void CALLBACK ThreadTimerProc(HWND, UINT, UINT_PTR id, DWORD) { ticks.push_back(1000 + id); }

class Timers : public lumaro::test::RootedTest {
 protected:
  static HWND MakeTimerWindow(const char* cls) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TimerWindowProc;
    wc.lpszClassName = cls;
    RegisterClass(&wc);
    ticks.clear();
    return CreateWindow(cls, "t", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(Timers, FireInTheOrderOfTheirPeriodsUntilKilled) {
  HWND hwnd = MakeTimerWindow("TimerWindow");
  // The longer period is set first, so the order of the ticks cannot come from the order of the
  // calls.
  SetTimer(hwnd, 2, 120, nullptr);
  SetTimer(hwnd, 1, 40, nullptr);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return ticks.size() >= 2 && ticks.back() == 2; }, 5000));
  EXPECT_EQ(ticks.front(), 1u);  // due at 40, before timer 2 at 120, however late the pump

  EXPECT_TRUE(KillTimer(hwnd, 1));
  EXPECT_FALSE(KillTimer(hwnd, 1));
  ticks.clear();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return ticks.size() >= 2; }, 5000));
  EXPECT_EQ(ticks, (std::vector<UINT_PTR>{2, 2}));

  DestroyWindow(hwnd);  // its timers end with it
  // Without a window, SetTimer chooses the id itself; KillTimer needs the one returned.
  UINT_PTR id = SetTimer(nullptr, 0, 10, ThreadTimerProc);
  ASSERT_NE(id, 0u);
  ticks.clear();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return !ticks.empty(); }, 5000));
  EXPECT_EQ(ticks.front(), 1000 + id);
  KillTimer(nullptr, id);
}

}  // namespace

namespace {

TEST_F(Timers, RunOnTheRootClockSoAFastClockPassesLongPeriodsInOrder) {
  // At 1000 times the speed, 6000 ms on this clock take about 6 ms of real time, far below the 3
  // seconds allowed.
  ASSERT_TRUE(lumaro::SetRootClockScale(1000.0));
  HWND hwnd = MakeTimerWindow("FastTimerWindow");
  DWORD start = GetTickCount();
  SetTimer(hwnd, 6, 6000, nullptr);  // a reconnect period
  SetTimer(hwnd, 5, 5000, nullptr);  // a retry limit
  auto real_start = std::chrono::steady_clock::now();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return ticks.size() >= 2; }, 5000));
  EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::seconds(3));
  EXPECT_EQ(ticks[0], 5u);
  EXPECT_EQ(ticks[1], 6u);
  EXPECT_GE(GetTickCount() - start, 6000u);

  // A send's time-out counts on the same clock.
  DWORD_PTR result = 0;
  DWORD before = GetTickCount();
  EXPECT_EQ(SendMessageTimeout(HWND::FromValue(0x7FFF0FFFu), WM_USER, 0, 0, SMTO_NORMAL, 1000, &result), 0);
  EXPECT_LT(GetTickCount() - before, 1000u);  // no such window: fails at once
}

}  // namespace
