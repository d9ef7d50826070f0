// The setup starter run as the installation leaves it: the install mark and
// the root directory in the registry, "setupnudge.exe" started, and the
// wizard (the recording program) seen started or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/child_process.h"
#include "platform/testing/recorder.h"
#include "platform/testing/test_root.h"

namespace {

// A root directory with blanks, as "Program Files" installations have.
constexpr const char* kRootDir = "C:\\Program Files\\QX Lumaro";
constexpr const char* kWizard = "C:\\Program Files\\QX Lumaro\\bin\\faxprimer.exe";

class SetupNudgeTest : public lumaro::test::RootedTest {
 protected:
  int Run() {
    lumaro::test::ChildProcess child(root_.ProgramDirectory() + "/setupnudge.exe", {});
    auto result = child.Wait(60000);
    EXPECT_TRUE(result && result->exited);
    return result && result->exited ? result->exit_code : -1000;
  }
  static std::vector<lumaro::LaunchRecord> WizardStarts() {
    std::vector<lumaro::LaunchRecord> starts;
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      if (r.call == "CreateProcess") starts.push_back(r);
    return starts;
  }
};

struct MarkCase {
  const char* what;
  const char* mark;  // nullptr: the value is missing
  bool starts;
};

TEST_F(SetupNudgeTest, StartsTheWizardUntilTheMarkBeginsWithZero) {
  const MarkCase cases[] = {
      {"a fresh installation has no mark", nullptr, true},
      {"the installation's own mark", "1", true},
      {"an empty mark counts as missing", "", true},
      {"only the first character counts", "1 (set by setup)", true},
      {"another first character is not done", "TRUE", true},
      {"the wizard's finish", "0", false},
      {"a zero followed by more", "0 done", false},
  };
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kWizard));
  SetRegString(kRegEnv, 0, "RootDir", kRootDir);
  std::size_t recorded = 0;
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mark)
      SetRegString(kRegInstall, 0, "RunSetupWizard", c.mark);
    else
      DeleteRegEntry(kRegInstall, 0, "RunSetupWizard");
    const std::size_t before = WizardStarts().size();
    EXPECT_EQ(Run(), 0);
    const std::vector<lumaro::LaunchRecord> starts = WizardStarts();
    ASSERT_EQ(starts.size(), before + (c.starts ? 1 : 0));
    if (!c.starts) continue;
    const lumaro::LaunchRecord& start = starts.back();
    EXPECT_EQ(start.result, TRUE);
    EXPECT_EQ(start.command_line, "\"" + std::string(kWizard) + "\"");
    // The recording program saw its own path as one argument despite the blanks.
    const std::vector<lumaro::LaunchRecord> runs = lumaro::test::WaitForRecordedRuns(++recorded);
    ASSERT_EQ(runs.size(), recorded);
    EXPECT_EQ(runs.back().arguments.size(), 1u);
  }
}

TEST_F(SetupNudgeTest, NoRootDirectoryStartsNothing) {
  DeleteRegEntry(kRegEnv, 0, "RootDir");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(WizardStarts().empty());
}

}  // namespace
