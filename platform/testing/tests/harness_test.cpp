#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/base/system_root.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace lumaro::test {
namespace {
namespace fs = std::filesystem;

// Two cases that run at the same time under `ctest -j`: each must find its root
// empty of the other's marker, and keep its own for the whole case.
void ExpectPrivateRoot(const std::string& mine) {
  TestRoot root;
  EXPECT_EQ(SystemRootDirectory(), root.path());
  const fs::path marker = fs::path(root.path()) / "marker";
  ASSERT_FALSE(fs::exists(marker));
  std::ofstream(marker) << mine;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::ifstream in(marker);
  std::string seen;
  in >> seen;
  EXPECT_EQ(seen, mine);
}

TEST(ParallelRoots, FirstSeesOnlyItsOwnRoot) { ExpectPrivateRoot("first"); }
TEST(ParallelRoots, SecondSeesOnlyItsOwnRoot) { ExpectPrivateRoot("second"); }

TEST(TestRootLayout, HasDriveFoldersAndIsRemovedAfterwards) {
  std::string path;
  {
    TestRoot root;
    path = root.path();
    EXPECT_TRUE(fs::is_directory(root.HostPath("C:\\WINDOWS\\SYSTEM")));
    EXPECT_TRUE(fs::is_directory(root.ProgramDirectory()));
    // Every staged module points at a built file.
    for (const auto& e : fs::directory_iterator(root.ProgramDirectory())) {
      EXPECT_TRUE(fs::exists(fs::canonical(e.path()))) << e.path();
    }
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(TestRootLayout, StopsProcessesStartedUnderIt) {
  auto child = std::make_unique<ChildProcess>(HelperProgram(), std::vector<std::string>{"sleep", "60000"});
  {
    TestRoot root;  // replaces the root in the environment only for children started now
    ChildProcess inner(HelperProgram(), {"sleep", "60000"});
    // Let the child get past exec so that its environment is readable.
    for (int i = 0; i < 500; ++i) {
      std::ifstream env("/proc/" + std::to_string(inner.pid()) + "/environ");
      std::string all((std::istreambuf_iterator<char>(env)), {});
      if (all.find(root.path()) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    root.KillProcesses();
    auto res = inner.Wait(10000);
    ASSERT_TRUE(res.has_value());
    EXPECT_FALSE(res->exited);
  }
  // The child started before the inner root is not under it and still runs.
  EXPECT_FALSE(child->Wait(0).has_value());
}

// The test build runs under AddressSanitizer: a read past a heap block in a
// child must end that child with the sanitizer's report. This fails when the
// sanitizers are switched off.
TEST(Sanitizers, StopAnOutOfBoundsReadInAChild) {
  ChildResult res = RunHelper({"read-oob"});
  EXPECT_TRUE((res.exited && res.exit_code != 0) || res.signal != 0) << res.err;
  EXPECT_NE(res.err.find("AddressSanitizer"), std::string::npos) << res.err;
  EXPECT_NE(res.err.find("heap-buffer-overflow"), std::string::npos) << res.err;
}

}  // namespace
}  // namespace lumaro::test
