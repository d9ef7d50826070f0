// The program around the pages: its start and command line, the buttons
// that start other programs or the device's test page, Finish's product CD
// start, a shutdown request, and a start without the device.
#include <gtest/gtest.h>

#include <algorithm>

#include "fax/control/faxprimer/command_line.h"
#include "fax/control/faxprimer/tests/wizard_fixture.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/objbus/objbus.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "uikit/widgetlib/record_fields.h"

namespace faxprimer::test {
namespace {

// Runs the whole program rather than the settings record alone. Notepad is replaced by a recorder,
// so the buttons and links that open it leave an entry in the launch log that the tests can check.
class WizardProgramTest : public WizardTest {
 protected:
  void BeforeStart() override {
    WizardTest::BeforeStart();
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\WINDOWS\\notepad.exe"));
  }
  // Finish on a shared line with every page taken as it comes.
  static std::deque<Action> SharedLineTo(Action on_test_page, Action on_finish) {
    // Eight actions for the eight pages of this path. The tests count on that number: a run with
    // one message box more has nine captions.
    return {Next(), Next(), Then({Click(5539), Next()}), Then({Type(5516, "555"), Next()}), Next(), Next(),
            on_test_page, on_finish};
  }
  std::vector<lumaro::LaunchRecord> Starts() {
    // The log keeps growing through a test with several runs, so counts are totals and not those
    // of the last run. The simulated device's own program is left out because Script starts it
    // too.
    std::vector<lumaro::LaunchRecord> starts;
    for (const auto& r : lumaro::LaunchLog())
      if (r.call == "CreateProcess" && r.program.find("lumdev.exe") == std::string::npos) starts.push_back(r);
    return starts;
  }
};

TEST(WizardOptionsTest, TheCommandLine) {
  // An empty optional means that the option was not given, which is not the same as 0. Blanks go
  // before anything is parsed, so "-d 2 /m 12 34" is read as "-d2/m1234". 4294967296 is 2 to the
  // power 32: it must be refused, not wrapped round to 0, while 2147483647 is the largest value a
  // LONG holds.
  struct Case {
    const char* what;
    const char* line;
    std::optional<LONG> device, model;
  } cases[] = {
      {"a device", "-d2", 2, {}},
      {"a model with the other sign", "/m1234", {}, 1234},
      {"blanks are removed first", "-d 2 /m 12 34", 2, 1234},
      {"another letter is ignored", "-x5 -d3", 3, {}},
      {"a letter without digits keeps the default", "-d -m7", {}, 7},
      {"a number past 32 bits keeps the default", "-d4294967296 -m1", {}, 1},
      {"the largest number", "-d2147483647", 2147483647, {}},
      {"l is accepted and not used", "-l5", {}, {}},
      {"nothing", "", {}, {}},
  };
  for (const Case& c : cases) {
    WizardOptions o = ParseWizardOptions(c.line);
    EXPECT_EQ(o.device, c.device) << c.what;
    EXPECT_EQ(o.model, c.model) << c.what;
  }
  EXPECT_EQ(ArgumentsOfCommandLine("\"C:\\Program Files\\faxprimer.exe\" -d2"), " -d2");
  EXPECT_EQ(ArgumentsOfCommandLine("faxprimer.exe /m1"), " /m1");
}

TEST_F(WizardProgramTest, TheDeviceAndModelOfTheRun) {
  struct Case {
    const char* what;
    std::string line;
    LONG device;
    WORD model;
  } cases[] = {
      {"a device", "-d12345", 12345, GetModelIDFromDevID(12345)},
      {"a model with no device: device 0", "-m1234", 0, 1234},
      {"nothing: the default device", "", GetRegDefaultDevID(), GetModelIDFromDevID(GetRegDefaultDevID())},
  };
  for (const Case& c : cases) {
    // A second start in one process is refused, as the inner block below shows, so each case has
    // to lift that block first. InitInstance and ExitInstance are called by hand, without the
    // message loop, so that the state between them can be checked.
    CFaxWizardApp::AllowAnotherStartForTest();
    CFaxWizardApp app(c.line);
    ASSERT_TRUE(app.InitInstance()) << c.what;
    EXPECT_EQ(app.DeviceID(), c.device) << c.what;
    EXPECT_EQ(app.ModelID(), c.model) << c.what;
    EXPECT_EQ(Setup("SetupRun"), "1") << c.what << ": while the program runs";
    HWND frame = FindWindow(nullptr, "QXLMWiz Main Window");
    EXPECT_EQ(frame, app.Frame()->m_hWnd);
    EXPECT_FALSE(IsWindowVisible(frame));
    {
      CFaxWizardApp second(c.line);
      EXPECT_FALSE(second.InitInstance()) << "a second start in the same process";
      // ExitInstance must cope with a start that was refused: SetupRun belongs to the first
      // instance and has to stay 1 until that one ends.
      second.ExitInstance();
      EXPECT_EQ(Setup("SetupRun"), "1") << c.what << ": the refused start changes nothing";
    }
    app.ExitInstance();
    EXPECT_EQ(Setup("SetupRun"), "0") << c.what << ": after";
    MSG m;
    // Empties the message queue, so that nothing this case posted reaches the next one.
    while (PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)) {
    }
  }
}

TEST_F(WizardProgramTest, TheTestPageButtonsAndTheSummaryButton) {
  SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
  SetRegString(kRegModelEnv, 0, "RootDir", "C:\\Program Files\\Lumaro");
  EXPECT_EQ(RunWizard(SharedLineTo(Then({Click(5538), Click(5537), Next()}), Then({Click(5547), Next()}))), 0);
  std::vector<std::string> sets = TranscriptLines("oid=" + Oid(10) + " ");
  std::vector<std::string> parameter = TranscriptLines("parameter 183=0");
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(parameter.size(), 1u);
  EXPECT_NE(sets[0].find("type=1 value=00000004"), std::string::npos) << sets[0];
  // An empty part matches every line, so this is the whole transcript in order, and the positions
  // of the two lines show which was sent first.
  auto all = TranscriptLines("");
  EXPECT_LT(std::find(all.begin(), all.end(), parameter[0]), std::find(all.begin(), all.end(), sets[0]))
      << "the parameter first";

  std::vector<lumaro::LaunchRecord> starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  struct Want {
    const char* file;
  } wants[] = {{"C:\\Program Files\\Lumaro\\HELP\\README.TXT"}, {"C:\\Lumaro\\Data\\summary.txt"}};
  for (std::size_t i = 0; i < 2; ++i) {
    // The program path of the first document contains a blank. Two elements in the list prove that
    // it arrived as one argument and was not split.
    EXPECT_EQ(starts[i].arguments, (std::vector<std::string>{"notepad.exe", wants[i].file})) << "one quoted argument";
    EXPECT_EQ(starts[i].directory, "C:\\WINDOWS");
  }
  EXPECT_EQ(Registry(kRegInstall, "RunSetupWizard"), "0");
}

TEST_F(WizardProgramTest, CancelOnTheTestPageStopsTheAutomaticStartWhateverTheAnswer) {
  SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
  SetRegString(kRegInstall, 0, "RunSetupWizard", "1");
  std::string after_no;
  // Runs between the two questions, because the click on Cancel returns only after its question
  // has been answered. It therefore sees the registry as the No left it.
  Action check = [&](HWND) { after_no = Registry(kRegInstall, "RunSetupWizard"); };
  // The two questions: No, then Yes.
  std::deque<Action> script = SharedLineTo(Then({Cancel(), check, Cancel()}), No());
  // The No() passed as the Finish action answers the first question, since the last page is never
  // reached. This Yes() answers the second question and ends the run on page 2817.
  script.push_back(Yes());
  EXPECT_EQ(RunWizard(script), 0);
  EXPECT_EQ(after_no, "0") << "also when answered No";
  EXPECT_EQ(Pages().back(), 2817u);
  EXPECT_EQ(Registry(kRegModelEnv, "SendFaxDataToDevice"), "<missing>") << "the Yes saved nothing";
}

TEST_F(WizardProgramTest, TheProductCdAtFinish) {
  // Missing: the box; OK gives up, and the next Finish does not ask again.
  SetRegString(kRegInstall, 0, "AutorunPath", "D:\\QX CD\\setup.exe");
  std::deque<Action> script = SharedLineTo(Next(), Next());
  script.push_back(BoxAnswer(IDOK));
  EXPECT_EQ(RunWizard(script), 0);
  // The eight pages and the box about the missing CD. Giving up there sets RunPlumo to FALSE,
  // which is why the next run shows eight captions.
  ASSERT_EQ(Captions().size(), 9u);
  EXPECT_EQ(Headlines(), (std::vector<std::string>{"Re-insert QX Lumaro Series 5300 CD"}));
  EXPECT_EQ(Registry(kRegInstall, "RunPlumo"), "FALSE");
  EXPECT_EQ(RunWizard(SharedLineTo(Next(), Next())), 0);
  EXPECT_EQ(Captions().size(), 8u) << "no box at the next Finish";
  EXPECT_TRUE(Starts().empty());

  // Present: its setup started once, in its own directory.
  SetRegString(kRegInstall, 0, "RunPlumo", "TRUE");
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "D:\\QX CD\\setup.exe"));
  EXPECT_EQ(RunWizard(SharedLineTo(Next(), Next())), 0);
  std::vector<lumaro::LaunchRecord> starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program, "D:\\QX CD\\setup.exe");
  EXPECT_EQ(starts[0].directory, "D:\\QX CD");
  EXPECT_EQ(Registry(kRegInstall, "RunPlumo"), "FALSE");

  // Another install source: nothing is asked or started.
  SetRegString(kRegInstall, 0, "RunPlumo", "TRUE");
  SetRegString(kRegInstall, 0, "InstallSource", "web");
  EXPECT_EQ(RunWizard(SharedLineTo(Next(), Next())), 0);
  // Still the one start from the run before, as the log is not cleared between runs.
  EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(WizardProgramTest, ACdPutBackAfterTheQuestionStartsNothing) {
  SetRegString(kRegInstall, 0, "AutorunPath", "D:\\setup.exe");
  // The file is missing when Finish looks for it and appears while the box is open. The second
  // look then finds it, yet nothing is started, and RunPlumo still ends as FALSE.
  Action put_back = [this](HWND box) {
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "D:\\setup.exe"));
    PostMessage(box, WM_COMMAND, IDCANCEL, 0);  // anything but OK tries the file again
  };
  std::deque<Action> script = SharedLineTo(Next(), Next());
  script.push_back(put_back);
  EXPECT_EQ(RunWizard(script), 0);
  EXPECT_EQ(Headlines().size(), 1u);
  EXPECT_TRUE(Starts().empty());
  EXPECT_EQ(Registry(kRegInstall, "RunPlumo"), "FALSE");
}

TEST_F(WizardProgramTest, ASetupPathWithoutADirectoryStartsInTheCurrentOne) {
  SetRegString(kRegInstall, 0, "AutorunPath", "setup.exe");
  char before[MAX_PATH];
  GetCurrentDirectory(sizeof before, before);
  // The recorder is placed in the current directory, because a bare "setup.exe" has no directory
  // part to start in. The launch record must then name that same directory.
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, std::string(before) + "\\setup.exe"));
  EXPECT_EQ(RunWizard(SharedLineTo(Next(), Next())), 0);
  std::vector<lumaro::LaunchRecord> starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].directory, before);
}

TEST_F(WizardProgramTest, AClickOnTheAnswerTextChoosesItsButton) {
  SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
  bool chosen = false;
  // The click goes to a point inside the text control 5547, not to the button, and must check
  // button 5509 and move the focus to it. Both are read before Next, while the page is still open.
  Action click_text = [&chosen](HWND d) {
    RECT r;
    GetWindowRect(GetDlgItem(d, 5547), &r);
    POINT at{r.left + 20, r.top + 5};
    ScreenToClient(d, &at);
    lumaro::dialog::Click(d, at);
    chosen = IsDlgButtonChecked(d, 5509) == BST_CHECKED && GetFocus() == GetDlgItem(d, 5509);
    lumaro::dialog::ClickDlgItem(d, kNextButton);
  };
  EXPECT_EQ(RunWizard({Next(), Next(), Then({Click(5539), Next()}), Then({Type(5516, "555"), Next()}), click_text,
                       Next(), Next(), Next()}),
            0);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(Setup("TAM"), "1");
}

TEST_F(WizardProgramTest, AShutdownRequestAnsweredYesEndsWithoutSaving) {
  // Raises the request through the object bus, as another program would, while the name page is
  // open with changed text. It brings up the same question as Cancel, so the script's last Yes()
  // answers that, and the changed name must not reach the INI.
  Action shutdown = [](HWND) {
    ObjRegistration reg = ObjRegisterObject("ShutdownRequest", kDevice);
    ObjSetValueInt(reg, 1, HWND{});
    ObjUnregisterObject(reg);
  };
  WritePrivateProfileString("Setup", "TTIName", "Before", kProdIni);
  EXPECT_EQ(RunWizard({Next(), Then({Type(5506, "Changed"), shutdown}), Yes()}), 0);
  EXPECT_EQ(Pages(), (std::vector<UINT>{2805, 2808}));
  EXPECT_EQ(Captions().back(), "Fax Setup Wizard - Cancel!");
  EXPECT_EQ(Setup("TTIName"), "Before");
  EXPECT_EQ(Registry(kRegModelEnv, "SendFaxDataToDevice"), "<missing>");
  EXPECT_EQ(Setup("SetupRun"), "0");
}

TEST_F(WizardProgramTest, APageMovedByThePersonPlacesTheNext) {
  Action move = [](HWND d) {
    // SWP_NOSIZE makes the two zeros for width and height count for nothing, so the page moves to
    // 10, 20 and keeps its size.
    SetWindowPos(d, HWND{}, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    lumaro::dialog::ClickDlgItem(d, kNextButton);
  };
  // A starting value that the moved page cannot give, so the test fails if the second page never
  // opens.
  POINT seen{-1, -1};
  Action where = [&seen](HWND d) {
    RECT r{};
    GetWindowRect(d, &r);
    seen = {r.left, r.top};
  };
  EXPECT_EQ(RunWizard({move, Then({where, Cancel()}), Yes()}), 0);
  EXPECT_EQ(seen.x, 10);
  EXPECT_EQ(seen.y, 20);
}

TEST_F(WizardProgramTest, HelpOpensThePagesLink) {
  SetRegString(kRegInstall, 0, "RunPlumo", "FALSE");
  WritePrivateProfileString("NEBRO", "Database", "C:\\Program Files\\Lumaro\\links.ini", kProdIni);
  // The link's third field is the program to start and its last field is the argument. Notepad
  // serves as the program because the fixture has already put the recorder in its place.
  Write("C:\\Program Files\\Lumaro\\links.ini", "[Links]\n6410=Name help,WE,C:\\WINDOWS\\notepad.exe,name\n");
  EXPECT_EQ(RunWizard({Next(), Then({Click(kHelpButton), Next()}), Then({Click(5539), Next()}),
                       Then({Type(5516, "555"), Next()}), Next(), Next(), Next(), Next()}),
            0);
  std::vector<lumaro::LaunchRecord> starts = Starts();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].arguments.back(), "name");
}

TEST_F(WizardProgramTest, WithoutTheDeviceTheProgramTellsAndEnds) {
  // Ends the library that SetUp started, so the wizard finds no device. It must show a single box,
  // open no page, and leave SendFaxDataToDevice unset.
  vdiTerminate(kCallerId);
  EXPECT_EQ(RunWizard({BoxAnswer(IDOK)}), -1) << "255 to a parent process";
  ASSERT_EQ(Captions().size(), 1u);
  EXPECT_EQ(Captions()[0], "QX Lumaro Series 5300 Information");
  EXPECT_EQ(Headlines(), (std::vector<std::string>{"Communications Error"}));
  EXPECT_EQ(Registry(kRegModelEnv, "SendFaxDataToDevice"), "<missing>");
}

}  // namespace
}  // namespace faxprimer::test
