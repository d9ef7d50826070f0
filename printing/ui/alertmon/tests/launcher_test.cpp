// The link launchers started as real programs (the harness's recording
// program in their places), with their command lines split as Windows does.
#include "platform/testing/recorder.h"
#include "printing/ui/alertmon/tests/alertmon_fixture.h"

namespace alertmon_test {
namespace {

constexpr const char* kLinkexec = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\linkexec.EXE";
constexpr const char* kHelplaunch = "C:\\Program Files\\Lumaro\\helplaunch.EXE";

using LauncherTest = AlertmonTest;

TEST_F(LauncherTest, BothLaunchersGetTheirSwitchesAsArguments) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kLinkexec));
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kHelplaunch));
  EXPECT_EQ(MonDoGorselLink(u'P', 10044, 22), 0);
  EXPECT_EQ(MonDoNebroLink(3, 9978, HWND::FromValue(0x00120034)), 0);
  auto runs = lumaro::test::WaitForRecordedRuns(2);
  ASSERT_EQ(runs.size(), 2u);
  // Started without waiting, in either order.
  if (runs[0].arguments.size() > 1 && runs[0].arguments[1].rfind("-d", 0) == 0) std::swap(runs[0], runs[1]);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{kLinkexec, "P10044", "22"}));
  EXPECT_EQ(runs[0].command_line, std::string("\"") + kLinkexec + "\" P10044 22");
  EXPECT_EQ(runs[1].arguments, (std::vector<std::string>{kHelplaunch, "-d3", "-l9978", "-w1179700"}));
}

TEST_F(LauncherTest, TheLongestCommandLinesStartAndAMissingProgramFails) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kLinkexec));
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kHelplaunch));
  // The widest numbers still fit the limits (167 and 127 characters).
  EXPECT_EQ(MonDoNebroLink(0xFFFFFFFF, 0xFFFFFFFF, HWND::FromValue(0xFFFFFFFF)), 0);
  EXPECT_EQ(MonDoGorselLink(u'T', 0x80000000u, 65535), 0);
  auto runs = lumaro::test::WaitForRecordedRuns(2);
  ASSERT_EQ(runs.size(), 2u);
  std::filesystem::remove(root_.HostPath(kLinkexec));
  EXPECT_EQ(MonDoGorselLink(u'T', 1, 1), -2803);
}

}  // namespace
}  // namespace alertmon_test
