// One tool at a time, with real processes: a second one ends at once without
// a window or a message, a killed one keeps no later one out (its mutex is
// abandoned, and an abandoned mutex is obtained), and without its resource
// module the tool ends at once too.
#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/testing/child_process.h"
#include "printing/toolbox/tunebox/tests/tunebox_fixture.h"

namespace tunebox_test {
namespace {

class InstanceTest : public TuneboxTest {
 protected:
  std::string Program() const { return root_.ProgramDirectory() + "/tunebox.exe"; }
  // Waits until a window with the warning's caption exists (or is gone).
  static bool WaitForWarning(bool present) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if ((FindWindow(nullptr, "Printer Settings") != nullptr) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

TEST_F(InstanceTest, ASecondToolEndsAtOnceAndAKilledOneKeepsNoneOut) {
  Write(kStore, kAllOff);
  // The first tool waits at its warning, which nobody answers.
  lumaro::test::ChildProcess first(Program(), {});
  ASSERT_TRUE(WaitForWarning(true));
  lumaro::test::ChildProcess second(Program(), {});
  const auto ended = second.Wait(60000);
  ASSERT_TRUE(ended.has_value()) << "the second tool ends by itself";
  EXPECT_TRUE(ended->exited);
  EXPECT_TRUE(Boxes().empty());
  first.Kill();
  ASSERT_TRUE(WaitForWarning(false));
  lumaro::test::ChildProcess third(Program(), {});
  EXPECT_TRUE(WaitForWarning(true)) << "the killed tool's mutex is abandoned, not kept";
  EXPECT_FALSE(third.Wait(0).has_value());
  third.Kill();
}

TEST_F(InstanceTest, WithoutItsResourcesTheToolEndsAtOnce) {
  for (const auto& entry : std::filesystem::directory_iterator(root_.ProgramDirectory()))
    if (entry.path().filename().string().rfind("tuneres", 0) == 0) std::filesystem::remove(entry.path());
  lumaro::test::ChildProcess tool(Program(), {});
  const auto ended = tool.Wait(60000);
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(ended->exited);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FindWindow(nullptr, "Printer Settings"), HWND{});
}

}  // namespace
}  // namespace tunebox_test
