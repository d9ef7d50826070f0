/*
 * Checks that the named mutex nests within one holder and shuts out a second process. The child
 * process reports its progress by appending lines to a marker file, which this process polls and
 * reads to establish the order of events.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "printing/common/cs_mutex.h"

namespace {

// A file that does not exist yet reads as an empty string, so polling may begin before the child
// has written anything.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CSMutexTest : public lumaro::test::RootedTest {};

TEST_F(CSMutexTest, NestsAndReportsTheOuterHold) {
  CSMutex mutex("ppi");
  EXPECT_EQ(mutex.Release(), -2821);  // not acquired
  ASSERT_EQ(mutex.Aquire(), 0);
  ASSERT_EQ(mutex.Aquire(), 0);
  EXPECT_EQ(mutex.Release(), 2823);
  EXPECT_EQ(mutex.Release(), 0);
  EXPECT_EQ(mutex.Release(), -2821);
  CSMutex wide(u"ppi");
  EXPECT_EQ(wide.Aquire(), 0);
  EXPECT_EQ(wide.Release(), 0);
}

TEST_F(CSMutexTest, ExcludesAnotherProcess) {
  std::string marker = root_.path() + "/marker.txt";
  lumaro::test::ChildProcess child(BASEKIT_TEST_CHILD, {"mutex", "QXQXL05WritePrinter", marker, "400"});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waiting for "held" makes sure the child owns the mutex before this process asks for it;
  // otherwise this process could win and prove nothing.
  while (ReadAll(marker).find("held") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_NE(ReadAll(marker).find("held"), std::string::npos);
  CSMutex mutex("QXQXL05WritePrinter");
  ASSERT_EQ(mutex.Aquire(), 0);
  // The child had begun to release before this process got the mutex.
  EXPECT_NE(ReadAll(marker).find("releasing"), std::string::npos);
  EXPECT_EQ(mutex.Release(), 0);
  auto result = child.Wait(20000);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->exited);
  // Exit code 0 also confirms the child's nested releases, 2823 and then 0.
  EXPECT_EQ(result->exit_code, 0);
}

}  // namespace
