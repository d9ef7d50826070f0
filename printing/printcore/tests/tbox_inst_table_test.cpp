#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "printing/printcore/tbox_inst_table.h"

namespace {

class TboxInstTableTest : public lumaro::test::RootedTest {
 protected:
  std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool WaitFor(const std::string& path, const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Read(path).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
};

TEST_F(TboxInstTableTest, StartPageGoesToTheModelsRunningToolbox) {
  std::string marker = root_.path() + "/toolbox.txt";
  lumaro::test::ChildProcess child(PRINTCORE_TEST_CHILD, {"toolbox", "22", marker});
  ASSERT_TRUE(WaitFor(marker, "ready"));
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.ShowStartPage(23, 1, u""), -2803);  // none runs for that model, and none is installed
  EXPECT_EQ(table.ShowStartPage(22, 3, u"QX Desk"), 0);
  ASSERT_TRUE(WaitFor(marker, "1040"));
  EXPECT_NE(Read(marker).find("1040 3 3 QX Desk"), std::string::npos);
  auto result = child.Wait(20000);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->exit_code, 0);
  // The ended toolbox's window is gone: a new table clears its slot.
  TboxInstTable after;
  EXPECT_EQ(after.ShowStartPage(22, 1, u""), -2803);
}

TEST_F(TboxInstTableTest, PendingJobsAndSlotsWithoutWindow) {
  TboxInstTable table;
  ASSERT_TRUE(table.IsValid());
  std::uint32_t job = 9;
  EXPECT_EQ(table.TakePendingJob(22, &job), 0);
  EXPECT_EQ(job, 0u);
  EXPECT_EQ(table.Reserve(22, 1234), 0);
  EXPECT_EQ(table.ShowStartPage(22, 2, u""), -3);  // registered, but no window
  EXPECT_EQ(table.TakePendingJob(22, &job), 1);
  EXPECT_EQ(job, 1234u);
  EXPECT_EQ(table.TakePendingJob(22, &job), 0);
  for (std::uint32_t model = 100; model < 100 + kTboxSlots - 1; ++model) EXPECT_GE(table.Reserve(model, 1), 0);
  EXPECT_EQ(table.Reserve(500, 1), -3);  // twenty slots
}

}  // namespace
