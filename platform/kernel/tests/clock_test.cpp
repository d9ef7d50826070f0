/*
 * Checks the root clock through the calls that read it: GetTickCount and Sleep for ticks, and
 * time, localtime and mktime of lumaro::crt for dates. The tests pin, scale or advance the clock,
 * then look at it from this process, from child processes and, in the last test, as the raw bytes
 * of its record below the root. The clock runs on during a test, so moving values are compared
 * with ranges rather than exact numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/byte_order.h"

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using RootClockTest = lumaro::test::RootedTest;

TEST_F(RootClockTest, RunsInRealTimeByDefault) {
  std::time_t real = std::time(nullptr);
  std::time_t ours = lumaro::crt::time(nullptr);
  EXPECT_LE(std::llabs(static_cast<long long>(ours - real)), 2);
  EXPECT_EQ(lumaro::RootClockScale(), 1.0);
  DWORD before = GetTickCount();
  Sleep(20);
  // Unsigned subtraction gives the right distance even if the tick count wraps between the two
  // readings.
  EXPECT_GE(GetTickCount() - before, 20u);
}

TEST_F(RootClockTest, PinnedDateAndZoneDriveLocaltimeAndMktime) {
  // 2024-02-29 23:30:00 UTC, one hour east: local 2024-03-01 00:30.
  const std::time_t pinned = 1709249400;
  ASSERT_TRUE(lumaro::PinRootClock(pinned, 60));
  std::time_t now = lumaro::crt::time(nullptr);
  EXPECT_GE(now, pinned);
  EXPECT_LE(now, pinned + 2);
  std::time_t t = pinned;
  std::tm* local = lumaro::crt::localtime(&t);
  ASSERT_TRUE(local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
  EXPECT_EQ(local->tm_year, 124);
  EXPECT_EQ(local->tm_mon, 2);
  EXPECT_EQ(local->tm_mday, 1);
  EXPECT_EQ(local->tm_hour, 0);
  EXPECT_EQ(local->tm_min, 30);
  // mktime writes the normalised date back into its argument, which the checks on tm_mon and
  // tm_mday below rely on.
  std::tm copy = *local;
  EXPECT_EQ(lumaro::crt::mktime(&copy), pinned);
  copy.tm_mday += 31;  // mktime normalises: April 1st
  EXPECT_EQ(lumaro::crt::mktime(&copy), pinned + 31 * 86400);
  EXPECT_EQ(copy.tm_mon, 3);
  EXPECT_EQ(copy.tm_mday, 1);
}

TEST_F(RootClockTest, ScaleAndPinAreSharedWithOtherProcesses) {
  ASSERT_TRUE(lumaro::PinRootClock(1000000000, 0));
  ASSERT_TRUE(lumaro::SetRootClockScale(1000));
  auto sleeper = lumaro::test::ChildProcess(KERNEL_TEST_CHILD, {"sleep-ticks", "120000"});
  auto r = sleeper.Wait(30000);  // two clock minutes: a tenth of a real second
  ASSERT_TRUE(r && r->exited);
  EXPECT_GE(std::atoll(r->out.c_str()), 120000);
  auto timer = lumaro::test::ChildProcess(KERNEL_TEST_CHILD, {"time"});
  r = timer.Wait(30000);
  ASSERT_TRUE(r && r->exited);
  long long child_time = std::atoll(r->out.c_str());
  // The sleeper has used up 120 clock seconds since the pin, so a child started after it must see
  // at least that much added to the date.
  EXPECT_GE(child_time, 1000000000 + 120);
  // Read after the child's time and on the same clock, this process's time is an upper bound.
  EXPECT_LE(child_time, lumaro::crt::time(nullptr));
}

TEST_F(RootClockTest, AdvanceMovesTicksAndDateTogether) {
  DWORD ticks = GetTickCount();
  std::time_t date = lumaro::crt::time(nullptr);
  ASSERT_TRUE(lumaro::AdvanceRootClock(3600 * 1000));
  EXPECT_GE(GetTickCount() - ticks, 3600u * 1000);
  EXPECT_GE(lumaro::crt::time(nullptr) - date, 3600);
  EXPECT_FALSE(lumaro::SetRootClockScale(0));
  EXPECT_FALSE(lumaro::SetRootClockScale(-2));
}

TEST_F(RootClockTest, RealDurationShrinksWithTheScale) {
  EXPECT_EQ(lumaro::RealDurationOf(1000), std::chrono::milliseconds(1000));
  ASSERT_TRUE(lumaro::SetRootClockScale(50));
  // 1000 clock milliseconds at 50 times the speed pass in 1000 / 50 = 20 real ones.
  EXPECT_EQ(lumaro::RealDurationOf(1000), std::chrono::milliseconds(20));
  // The largest DWORD divided by 50 is about 85.9 million milliseconds, nearly 24 hours; a result
  // cut short by an overflow could fall below the hour.
  EXPECT_GT(lumaro::RealDurationOf(0xFFFFFFFFu), std::chrono::hours(1));
}

}  // namespace

namespace {

// Holds the record to fixed offsets and little-endian numbers. Processes share the clock through
// it, so a moved field has to show up here.
TEST_F(RootClockTest, RecordGoldenBytes) {
  ASSERT_TRUE(lumaro::PinRootClock(1000000000, -90));
  ASSERT_TRUE(lumaro::SetRootClockScale(2.5));
  std::ifstream in(root_.path() + "/kernel/clock", std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(b.size(), 64u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "LCLK");
  EXPECT_EQ(lumaro::LoadLE32(&b[4]), 1u);                         // version
  EXPECT_EQ(lumaro::LoadLE64(&b[8]) % 2, 0u);                     // sequence: even when at rest
  EXPECT_EQ(lumaro::LoadLE64(&b[16]), 2500000u);                  // scale in millionths
  EXPECT_EQ(lumaro::LoadLE32(&b[40]), 3u);                        // date linked, zone pinned
  EXPECT_EQ(static_cast<std::int32_t>(lumaro::LoadLE32(&b[44])), -90);
  // date = clock + (date minus clock): the pinned date, a moment ago.
  auto clock = static_cast<std::int64_t>(lumaro::LoadLE64(&b[32]));
  auto offset = static_cast<std::int64_t>(lumaro::LoadLE64(&b[48]));
  // Both numbers are in nanoseconds: the pinned 1000000000 seconds times 1000000000. The upper
  // bound leaves two seconds for the test to get this far.
  EXPECT_GE(clock + offset, 1000000000LL * 1000000000LL);
  EXPECT_LT(clock + offset, 1000000002LL * 1000000000LL);
}

}  // namespace
