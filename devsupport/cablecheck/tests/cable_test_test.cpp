// The user's cable test: the pass message, the results dialog and its
// three answers, and where the dialog's texts come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devsupport/cablecheck/cablecheck.h"
#include "devsupport/cablecheck/resources.h"
#include "devsupport/cablecheck/tests/cablecheck_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"

namespace cablecheck::test {
namespace {

constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";

// GoogleTest makes a fresh fixture object for each test, so the counts start at zero there; a test
// that calls Run more than once must reset them itself.
class CableTestDialog : public CableTestBase {
 protected:
  static std::string Text(HWND dialog, int id) {
    char text[4096] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // The retest button tells the two dialogs apart, so a dialog without it counts as the pass
  // message.
  static bool IsResultsDialog(HWND dialog) { return GetDlgItem(dialog, kRetestButton) != nullptr; }
  // Runs CableTest with `press` answering the results dialog; the pass
  // message is answered with OK. Counts both.
  LONG Run(const std::function<void(HWND)>& press) {
    // The responder refers to `press` without copying it and stays set until the next Run or
    // TearDown, so no dialog may reach it after Run has returned.
    lumaro::dialog::SetModalResponder([&](HWND dialog) {
      if (IsResultsDialog(dialog)) {
        ++results_shown_;
        press(dialog);
      } else {
        ++pass_shown_;
        pass_text_ = Text(dialog, 1503);
        EndDialog(dialog, IDOK);
      }
    });
    return CableTest("LPT1");
  }
  int results_shown_ = 0;
  int pass_shown_ = 0;
  std::string pass_text_;
};

TEST_F(CableTestDialog, AGoodCableShowsThePassMessage) {
  EXPECT_EQ(Run([](HWND) { ADD_FAILURE() << "no results dialog for a good cable"; }), kCableTestPassed);
  EXPECT_EQ(pass_shown_, 1);
  EXPECT_EQ(results_shown_, 0);
  EXPECT_NE(pass_text_.find("Pass Communication Test !"), std::string::npos) << pass_text_;
}

TEST_F(CableTestDialog, TheResultsDialogAnswersContinueAndExit) {
  // Both cases below need a failing cable, so the fault has to outlast a single run.
  Script("fault write 6 -5 always");
  struct Case {
    const char* what;
    int button;
    LONG result;
  } cases[] = {{"Continue", IDOK, kCableTestContinue}, {"Exit", IDCANCEL, kCableTestExit}};
  for (const Case& c : cases) {
    results_shown_ = pass_shown_ = 0;
    EXPECT_EQ(Run([&](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, c.button); }), c.result) << c.what;
    EXPECT_EQ(results_shown_, 1) << c.what;
    EXPECT_EQ(pass_shown_, 0) << c.what;
  }
}

TEST_F(CableTestDialog, RetestAfterTheCableIsMendedPasses) {
  // Spoils the second cycle, so the first attempt ends in the results dialog.
  Script("fault corrupt 6 1 255");
  std::string shown, title;
  LONG result = Run([&](HWND dialog) {
    // The texts are read before the click, which ends the dialog.
    shown = Text(dialog, kInstructionsEdit);
    char caption[128] = "";
    GetWindowText(dialog, caption, sizeof caption);
    title = caption;
    lumaro::dialog::WriteWindowImage(dialog, std::string(::testing::TempDir()) + "/cablecheck_results.png");
    // The fault goes before Retest is pressed, so that the second attempt finds a good cable.
    Script("clear");
    lumaro::dialog::ClickDlgItem(dialog, kRetestButton);
  });
  EXPECT_EQ(result, kCableTestPassed);
  // One failed and one passed attempt inside a single CableTest call: one dialog of each sort.
  EXPECT_EQ(results_shown_, 1);
  EXPECT_EQ(pass_shown_, 1);
  EXPECT_EQ(title, "Results of Communication test");
  // Searching backwards from position 0 can match only at the very start, so 0 means that the text
  // begins with the intro.
  EXPECT_EQ(shown.rfind("If you want to connect to the Lumaro at this time,", 0), 0u) << shown;
  EXPECT_NE(shown.find("press the \"Continue\" button below.\r\n\r\n1. Verify that the Lumaro is turned on."),
            std::string::npos);
  EXPECT_NE(shown.find("disconnect the switchbox  and then"), std::string::npos);
  EXPECT_NE(shown.find("Web site <URL> or contact"), std::string::npos);
}

TEST_F(CableTestDialog, TheTestIOKeysCompanionHoldsTheResources) {
  std::filesystem::create_directories(root_.HostPath("C:\\Program Files\\Lumaro"));
  // Opening the stream truncates the file, so each write replaces the whole INI.
  auto write = [&](const std::string& text) { std::ofstream(root_.HostPath(kProdInfo)) << text; };
  // The fourth field of TestIO names the key of its companion. Strings then gives name, extension
  // and folder, which join to C:\Program Files\Lumaro\ktestmod.dll.
  write("[Module File Names]\n"
        "TestIO=cablecheck, dll, C:\\Program Files\\Lumaro, Strings:1\n"
        "Strings=ktestmod, dll, C:\\Program Files\\Lumaro\n");
  HMODULE own = GetModuleHandle("cablecheck.dll");
  ASSERT_TRUE(own);
  // The attach has made this call already; calling it again reads the key afresh from the INI just
  // written.
  LoadResourceModule(own);
  char path[MAX_PATH] = "";
  GetModuleFileName(ResourceModule(), path, sizeof path);
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\ktestmod.dll");
  write("[Module File Names]\nTestIO=cablecheck, dll, C:\\Program Files\\Lumaro, Missing:1\n");
  // Missing has no entry of its own. The call first sets the resource module back to `own`,
  // without which ktestmod from the first half would still be in use.
  LoadResourceModule(own);
  EXPECT_EQ(ResourceModule(), own) << "a companion that does not load leaves cablecheck's own";
  EXPECT_EQ(ResourceString(kHeadlineText), "Cable Test");
}

}  // namespace
}  // namespace cablecheck::test
