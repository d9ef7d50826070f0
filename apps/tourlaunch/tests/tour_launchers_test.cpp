// The two tour launchers as the setup's menu runs them: "tourlaunch.exe"
// starts the product disc's tour player, "medialaunch.exe" the media tour
// of the program directory, each through propdeck, each ending with 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/child_process.h"
#include "platform/testing/recorder.h"
#include "platform/testing/test_root.h"

namespace {

// The space in the path makes the quotes in the expected command lines count.
constexpr const char* kSetup = "D:\\Lumaro Disc\\setup.exe";
// The player is expected in Install\Tour\enu below the folder that holds kSetup, so the two
// constants must keep the same leading folder.
constexpr const char* kTourPlayer = "D:\\Lumaro Disc\\Install\\Tour\\enu\\tourplay.exe";
constexpr const char* kProgramDir = "C:\\Program Files\\Lumaro";
constexpr const char* kMediaPlayer = "C:\\Program Files\\Lumaro\\mediaplay.exe";

class TourLaunchersTest : public lumaro::test::RootedTest {
 protected:
  // A child that has not exited within the wait yields -1000, which also fails the callers'
  // comparison with 0.
  int Run(const char* program) {
    lumaro::test::ChildProcess child(root_.ProgramDirectory() + "/" + program, {});
    auto result = child.Wait(60000);
    EXPECT_TRUE(result && result->exited) << program;
    return result && result->exited ? result->exit_code : -1000;
  }
  // Keeps the CreateProcess records in log order and drops other calls, so it must be read after
  // Run.
  static std::vector<std::string> Started() {
    std::vector<std::string> lines;
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      if (r.call == "CreateProcess") lines.push_back(r.command_line);
    return lines;
  }
};

TEST_F(TourLaunchersTest, TourlaunchStartsTheDiscsTourPlayer) {
  std::filesystem::path setup = root_.HostPath(kSetup);
  std::filesystem::create_directories(setup.parent_path());
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // launcher starts.
  std::ofstream(setup) << "MZ";
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kTourPlayer));
  SetRegString(kRegInstall, 0, "AutorunPath", kSetup);
  EXPECT_EQ(Run("tourlaunch.exe"), 0);
  // Comparing the whole list also fails on a second start, not just on a wrong path.
  EXPECT_EQ(Started(), std::vector<std::string>{"\"" + std::string(kTourPlayer) + "\""});
}

TEST_F(TourLaunchersTest, MedialaunchStartsTheMediaTourOfTheProgramDirectory) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kMediaPlayer));
  SetRegString(kRegEnv, 0, "ProgramDir", kProgramDir);
  EXPECT_EQ(Run("medialaunch.exe"), 0);
  EXPECT_EQ(Started(), std::vector<std::string>{"\"" + std::string(kMediaPlayer) + "\""});
}

// Exit code 0 is also what a successful start gives, so only the empty log tells the two cases
// apart.
TEST_F(TourLaunchersTest, NoDiscPathStartsNothingAndStillEndsWithZero) {
  EXPECT_EQ(Run("tourlaunch.exe"), 0);
  EXPECT_TRUE(Started().empty());
}

}  // namespace
