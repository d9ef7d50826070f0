// Starting a program for Copy To, in processes of their own: the launcher's
// real program found where the system offers Toolhelp, a start-up dialog
// closed with Esc (or kept, giving no window), the splash rule's wait and
// the program's own pause, on the root clock run fast.
#include <string>

#include "apps/keyhook/keyhook.h"
#include "platform/kernel/os_version.h"
#include "viewer/docscope/copyto/program_start.h"
#include "viewer/docscope/tests/copyto_fixture.h"

namespace {

class CopyToStartTest : public copyto_test::CopyToFixture {
 protected:
  void SetUp() override {
    CopyToFixture::SetUp();
    lumaro::SetRootClockScale(20);
  }
  void TearDown() override {
    lumaro::SetReportedVersion(0, 0);
    CopyToFixture::TearDown();
  }
  static std::string Title(HWND window) {
    char text[128] = "";
    GetWindowText(window, text, sizeof text);
    return text;
  }
};

TEST_F(CopyToStartTest, ALaunchersProgramIsFoundWhereTheSystemOffersToolhelpOnly) {
  const std::string paster = Install("PASTER", {"Kind=paste"});
  const std::string launcher = Install("LAUNCHER", {"Kind=launcher", "Launch=" + paster});
  lumaro::SetReportedVersion(5, 0);
  HWND found = docscope::StartProgramWindow(launcher, copyto_test::kIni);
  EXPECT_EQ(Title(found), "PASTER Target") << "5.0: the launched program's window";
  root_.KillProcesses();
  lumaro::SetReportedVersion(0, 0);
  EXPECT_FALSE(docscope::StartProgramWindow(launcher, copyto_test::kIni)) << "4.0: no Toolhelp, no window";
}

TEST_F(CopyToStartTest, AStartUpDialogGetsEscAndAWindowStillDisabledIsNotUsed) {
  struct Case {
    const char* what;
    const char* name;
    const char* stays;
    bool window;
  };
  const Case cases[] = {
      {"Esc closes the dialog", "WELCOME", "0", true},
      {"the dialog stays", "STUBBORN", "1", false},
  };
  for (const Case& c : cases) {
    const std::string program = Install(c.name, {"Kind=dialog", std::string("DialogStays=") + c.stays});
    HWND found = docscope::StartProgramWindow(program, copyto_test::kIni);
    EXPECT_EQ(static_cast<bool>(found), c.window) << c.what;
    if (found) {
      EXPECT_TRUE(IsWindowEnabled(found)) << c.what;
    }
    EXPECT_NE(WaitForLine(std::string(c.name) + " escape"), "") << c.what;
    EXPECT_FALSE(UninstallEscHook()) << c.what << ": the hook is removed";
  }
}

TEST_F(CopyToStartTest, TheSplashRuleWaitsForTheSplashToGo) {
  const std::string program = Install("SPLASHY", {"Kind=splash", "SplashMs=2000"});
  Setting("COPYTO.Browse", "SPLASHY", "SplashWnd,0,1,0,50");
  HWND found = docscope::StartProgramWindow(program, copyto_test::kIni);
  EXPECT_EQ(Title(found), "SPLASHY Target");
  EXPECT_FALSE(FindWindow("SplashWnd", nullptr)) << "the start waited until the splash had gone";
  EXPECT_TRUE(Logged("SPLASHY splashgone"));
}

TEST_F(CopyToStartTest, TheSplashRuleWaitsNoLongerThanItsTries) {
  lumaro::SetRootClockScale(5);  // the bound is read on the clock: little real time per try
  HWND main_window = Run(Install("LINGER", {"Kind=splash", "SplashMs=60000"}), "LINGER Target");
  ASSERT_TRUE(main_window);
  ASSERT_TRUE(FindWindow("SplashWnd", nullptr));
  const DWORD start = GetTickCount();
  docscope::WaitByBrowseRule(docscope::ParseBrowseRule("SplashWnd,0,1,0,50"), main_window);
  const DWORD spent = GetTickCount() - start;
  EXPECT_GE(spent, 5000u) << "50 tries of 100 ms";
  EXPECT_LT(spent, 6500u);
  EXPECT_TRUE(FindWindow("SplashWnd", nullptr));
}

TEST_F(CopyToStartTest, TheProgramsOwnPauseIsKept) {
  const std::string program = Install("SLOW", {"Kind=paste"});
  Setting("COPYTO.WaitTime", "SLOW", "3000");
  Setting("COPYTO.WaitTime", "AppLaunchAddTime", "1000");
  const DWORD start = GetTickCount();
  EXPECT_TRUE(docscope::StartProgramWindow(program, copyto_test::kIni));
  EXPECT_GE(GetTickCount() - start, 4000u);
}

}  // namespace
