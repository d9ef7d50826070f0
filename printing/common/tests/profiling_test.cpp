/*
 * Exercises the slot timer, the single stopwatch, the tab-separated log writer and the
 * process-wide getters for watch and log. Measured times vary from run to run, so the timer cases
 * compare values with each other, while the log cases pass fixed numbers and compare the whole
 * text. The log cases use a fixture whose root maps Windows paths to host files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/cs_profiling.h"

namespace {

TEST(CSQXAWatch, SlotsCountTotalShortestLongest) {
  CSQXAWatch watch;
  // An unused slot reports the largest 32-bit value as its shortest time, so no measured time can
  // exceed it.
  EXPECT_EQ(watch.GetAvgShortest(3), 0xFFFFFFFFu);
  for (int i = 0; i < 3; ++i) {
    watch.AverageEventStart(3);
    watch.AverageEventStop(3);
  }
  EXPECT_EQ(watch.GetAvgN(3), 3u);
  EXPECT_LE(watch.GetAvgShortest(3), watch.GetAvgLongest(3));
  EXPECT_GE(watch.GetAvgTotalTime(3), watch.GetAvgLongest(3));
  watch.AverageReset(3);
  // A reset slot must look exactly like an unused one, including the 0xFFFFFFFF shortest time.
  EXPECT_EQ(watch.GetAvgN(3), 0u);
  EXPECT_EQ(watch.GetAvgTotalTime(3), 0u);
  EXPECT_EQ(watch.GetAvgLongest(3), 0u);
  EXPECT_EQ(watch.GetAvgShortest(3), 0xFFFFFFFFu);
  // Slots outside 0..49 are ignored.
  watch.AverageEventStart(50);
  watch.AverageEventStop(-1);
  EXPECT_EQ(watch.GetAvgN(50), 0u);
}

TEST(CSWatch, StartStopReset) {
  CSWatch watch;
  watch.Start();
  watch.Stop();
  std::uint32_t first = watch.Elapsed();
  watch.Stop();  // stopping a stopped watch adds nothing
  EXPECT_EQ(watch.Elapsed(), first);
  watch.Reset();
  EXPECT_EQ(watch.Elapsed(), 0u);
}

class CSProfLogTest : public lumaro::test::RootedTest {};

TEST_F(CSProfLogTest, WriteAvgEventAppendsLines) {
  CSProfLog log("C:\\WINDOWS\\QXPROF.LOG");
  ASSERT_EQ(log.WriteAvgEvent(104, 0, 0, "LOGPAGE::Download", 4, 10, 1, 5), 0);
  // A count of 0 must not divide: the average is written as 0, and the 0xFFFFFFFF shortest time of
  // an empty slot comes out as 0. In the line before, 10 / 4 is cut to 2.
  ASSERT_EQ(log.WriteAvgEvent(104, 1, 2, "second", 0, 0, 0xFFFFFFFFu, 0), 0);
  std::ifstream in(root_.HostPath("C:\\WINDOWS\\QXPROF.LOG"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "104\t0\t0\tLOGPAGE::Download\tcount=4\ttotal=10\tshortest=1\tlongest=5\taverage=2\r\n"
            "104\t1\t2\tsecond\tcount=0\ttotal=0\tshortest=0\tlongest=0\taverage=0\r\n");
}

TEST_F(CSProfLogTest, UnwritableLogReportsFailure) {
  CSProfLog log("C:\\NO_SUCH_DIR\\QXPROF.LOG");
  EXPECT_EQ(log.WriteAvgEvent(1, 0, 0, "x", 1, 1, 1, 1), -1);
}

}  // namespace

namespace {

// Each test case runs in a process of its own, so the switch is read afresh.
TEST_F(CSProfLogTest, ProfilingIsOffUnlessTheMachineWideSwitchIsOn) {
  EXPECT_EQ(CSQXAGetWatch(), nullptr);
  EXPECT_EQ(CSQXAGetLog(), nullptr);
}

TEST_F(CSProfLogTest, TheSwitchGivesOneWatchAndOneLogPerProcess) {
  // The switch has to be in the INI file before the first getter call in this process.
  WritePrivateProfileString("Common", "Profiling", "1", "inkdrv.INI");
  CSQXAWatch* watch = CSQXAGetWatch();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(CSQXAGetWatch(), watch);
  ASSERT_NE(CSQXAGetLog(), nullptr);
  EXPECT_STREQ(CSQXAGetLog()->Path(), "C:\\WINDOWS\\QXPROF.LOG");
}

}  // namespace
