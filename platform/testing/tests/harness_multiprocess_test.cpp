/*
 * Checks with real child processes that two writers can share one file under a test root and that
 * children see the root of the test that started them. The fixture creates the root before each
 * body runs, so the helpers inherit it through the environment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace lumaro::test {
namespace {

class HarnessMultiProcess : public RootedTest {};

TEST_F(HarnessMultiProcess, TwoProcessesShareAFileUnderTheRoot) {
  const std::string file = root_.path() + "/shared.txt";
  ChildProcess a(HelperProgram(), {"append", file, "a", "200"});
  ChildProcess b(HelperProgram(), {"append", file, "b", "200"});
  auto ra = a.Wait(30000);
  auto rb = b.Wait(30000);
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->exit_code, 0);
  EXPECT_EQ(rb->exit_code, 0);

  std::map<std::string, int> next;  // each writer's lines arrive whole and in order
  std::ifstream in(file);
  std::string tag;
  int i = 0;
  int lines = 0;
  while (in >> tag >> i) {
    // A new tag starts at 0 in the map; after "a 0" the next line of a must carry 1, however b's
    // lines fall between.
    EXPECT_EQ(i, next[tag]) << tag;
    next[tag] = i + 1;
    ++lines;
  }
  EXPECT_EQ(lines, 400);
  EXPECT_EQ(next["a"], 200);
  EXPECT_EQ(next["b"], 200);
}

TEST_F(HarnessMultiProcess, ChildrenInheritTheRoot) {
  ChildResult res = RunHelper({"root"});
  ASSERT_TRUE(res.exited);
  EXPECT_EQ(res.out, root_.path() + "\n");
}

}  // namespace
}  // namespace lumaro::test
