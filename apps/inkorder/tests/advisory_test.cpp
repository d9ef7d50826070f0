// The low-ink advisory as a user meets it: the cartridges shown for the
// low-ink bits, the order buttons on a U.S. English system only, the order
// page opened in the browser or the online service's client (the recording
// program stands for both), a failure told, and the device told on every
// way out.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/inkorder/ink_order.h"
#include "apps/inkorder/resource_ids.h"
#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/recorder.h"

namespace inkorder {
namespace {

// What the program's string kStrOrderAddress has to hold: the tests look for it in the started
// command and in the failure titles.
constexpr const char* kAddress = "http://supplies.lumaro.example/order/5300";
// The blanks in the folder matter, as they put the quoting of the program's path to the test.
constexpr const char* kAolFolder = "C:\\Program Files\\America Online 5.0";
constexpr const char* kBrowserKey = "SOFTWARE\\Classes\\HTTP\\shell\\open\\command";
constexpr const char* kAolKey = "SOFTWARE\\America Online\\AOL\\CurrentVersion";

using Action = std::function<void(HWND)>;

// Runs the program inside the test's own process against a simulated device. Since RunInkOrder
// returns only after the advisory has closed, everything the user does is arranged beforehand as
// actions that run while the dialogs are open. Captions of dialogs collect in seen_, message boxes
// in boxes_, and program starts in the launch log.
class AdvisoryTest : public devgate::test::DevgateTest {
 protected:
  // vdiInitialize and vdiTerminate have to be given the same number.
  static constexpr DWORD kCallerId = 0x5153;
  void SetUp() override {
    DevgateTest::SetUp();
    InstallModel();
    SetRegDefaultDevID(12345);
    // Created before vdiInitialize, which is handed its window.
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    DeviceScript("status");
    PutDeviceOnLineForTest();
    // Answers each message box with OK and keeps its caption and text, so a told failure does not
    // hold up the run.
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      boxes_.push_back({caption, text});
      return IDOK;
    });
  }
  void TearDown() override {
    // Both responders hold a pointer to this fixture, so they are removed before it goes away.
    lumaro::dialog::ClearModalResponder();
    lumaro::SetMessageBoxResponder(nullptr);
    // Comes before the manager is released, as the library was given the manager's window at the
    // start.
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  // Writes one text under HKEY_LOCAL_MACHINE, creating the key when needed; a null `name` sets the
  // key's default value.
  static void SetMachineText(const char* path, const char* name, const std::string& text) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size of a REG_SZ value includes the closing zero, hence the 1 added.
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  // The browser's command: the recording program, or a program that is not there.
  void InstallBrowser(bool works = true) {
    const std::string program = works ? "C:\\Browser\\browse.exe" : "C:\\Browser\\gone.exe";
    if (works) {
      ASSERT_TRUE(lumaro::test::StageRecorder(root_, program));
    }
    // Written in both cases: with gone.exe a browser is still registered, and only starting it
    // fails.
    SetMachineText(kBrowserKey, nullptr, "\"" + program + "\" %1");
  }
  // Needs both halves: the recording program at the place of aol.exe, and the AppPath value that
  // names its folder.
  void InstallOnlineService() {
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, std::string(kAolFolder) + "\\aol.exe"));
    SetMachineText(kAolKey, "AppPath", kAolFolder);
  }

  // Runs the program's advisory for `argument`; each dialog that opens goes
  // to the action of its caption, which must end it.
  INT_PTR Run(const char* argument, std::map<std::string, Action> actions) {
    // Only the captions start afresh with each run. Boxes and program starts add up over a test,
    // so a test with several runs clears them or compares counts.
    seen_.clear();
    // The responder stays set after Run returns, so it holds its own copy of the actions.
    lumaro::dialog::SetModalResponder(
        [this, actions](HWND dialog) {
          char caption[128] = "";
          GetWindowText(dialog, caption, sizeof caption);
          // Noted before the action is looked up, so a dialog nobody expected shows in seen_ too.
          seen_.push_back(caption);
          // Actions go by caption, so a dialog that opens twice in one run gets the same action
          // both times.
          auto action = actions.find(caption);
          if (action == actions.end()) {
            ADD_FAILURE() << "no action for \"" << caption << "\"";
            return;
          }
          action->second(dialog);
        },
        30000);
    return RunInkOrder(GetModuleHandle(nullptr), argument);
  }
  // IsWindowVisible is also false when a parent is hidden, so this tells something about a control
  // only while its dialog is showing.
  static bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static Action Press(int id) {
    return [id](HWND dialog) { lumaro::dialog::ClickDlgItem(dialog, id); };
  }
  static void Picture(HWND dialog, const std::string& name) {
    lumaro::dialog::RenderWindow(dialog);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, ::testing::TempDir() + "/" + name));
  }
  // The acknowledgements the device got: object 126 set to 0 as a 4-byte collection.
  std::size_t Acknowledgements() {
    std::size_t n = 0;
    // The transcript covers the whole test, so the count grows from run to run.
    for (const std::string& line : DeviceTranscript(" oid=" + devgate::test::Oid(126) + " ")) {
      if (line.find(" set ") == std::string::npos) continue;  // after the line's number
      // Eight hex digits are the four zero bytes. A line with another value is still counted, but
      // it fails the test.
      EXPECT_NE(line.find("type=8 value=00000000"), std::string::npos) << line;
      ++n;
    }
    return n;
  }
  // The starts of one call; the start of the simulated device is left out.
  static std::vector<lumaro::LaunchRecord> Starts(const char* call) {
    // Covers all starts logged so far, not just those of the last Run.
    std::vector<lumaro::LaunchRecord> found;
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      if (r.call == call && r.command_line.find("lumdev.exe") == std::string::npos) found.push_back(r);
    return found;
  }

  struct Box {
    std::string caption, text;
  };
  std::unique_ptr<devgate::test::FakeManager> manager_;
  std::vector<std::string> seen_;
  std::vector<Box> boxes_;
};

// Covers the parser alone, without dialogs or a device. For "6", binary 110, the mask 3 keeps only
// bit 1 and gives 2.
TEST(LowInkFlags, OnlyTheTwoCartridgeBitsOfADecimalNumberCount) {
  struct Case {
    const char* what;
    const char* argument;
    unsigned flags;
  } cases[] = {
      {"black", "1", 1},       {"colour", "2", 2},         {"both", "3", 3},
      {"other bits dropped", "6", 2}, {"not a number", "low", 0}, {"no argument", nullptr, 0},
      {"empty", "", 0},        {"hex is not read as hex", "0x3", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLowInkFlags(c.argument), c.flags) << c.what;
}

// Reads the black cartridge's controls for flags 2, 1 and 0. The picture is checked for being
// visible, the group, label and part numbers for being enabled, matching how the advisory treats
// them.
TEST_F(AdvisoryTest, TheBlackCartridgeShowsOnlyWhenItsBitIsSet) {
  InstallBrowser();
  struct Case {
    const char* what;
    const char* argument;
    bool black;
    const char* picture;
  } cases[] = {
      {"colour only", "2", false, "INKORDER.PNG"},
      {"black only", "1", true, "INKORDER_BLACK.PNG"},
      {"a text reads 0", "many", false, nullptr},
  };
  for (const Case& c : cases) {
    // `order` starts false and is expected to be true in each case, so an advisory that never
    // opened cannot pass.
    bool picture = false, group = false, label = false, parts = false, order = false;
    // The controls are read inside the action because the dialog no longer exists once Run has
    // returned.
    Run(c.argument, {{"Low Ink Level Advisory", [&](HWND dialog) {
                        picture = Visible(dialog, kBlackPicture);
                        group = Enabled(dialog, kBlackGroup);
                        label = Enabled(dialog, kBlackPartLabel);
                        parts = Enabled(dialog, kBlackPartNumbers);
                        order = Visible(dialog, kAdvisoryOrderButton) && Enabled(dialog, kAdvisoryOrderButton);
                        if (c.picture) Picture(dialog, c.picture);
                        lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
                      }}});
    EXPECT_EQ(picture, c.black) << c.what;
    EXPECT_EQ(group, c.black) << c.what;
    EXPECT_EQ(label, c.black) << c.what;
    EXPECT_EQ(parts, c.black) << c.what;
    EXPECT_TRUE(order) << c.what << ": a browser is there";
  }
}

// Language and locale both have to match: each is varied while the other stays right, and "ENG"
// shows that the beginning of the locale's name is not enough.
TEST_F(AdvisoryTest, TheOrderButtonsShowOnAUsEnglishSystemOnly) {
  InstallBrowser();
  struct Case {
    const char* what;
    WORD system_language;  // the translation of the system's user.exe; 0: it has none
    const char* locale;
    bool shown;
  } cases[] = {
      {"U.S. English", 0x0409, "ENU", true},
      {"another locale", 0x0409, "DEU", false},
      {"a locale that only begins alike", 0x0409, "ENG", false},
      {"a British system", 0x0809, "ENU", false},
      {"a German system", 0x0407, "ENU", false},
      {"no version block on user.exe", 0, "ENU", false},
  };
  for (const Case& c : cases) {
    // Set before Run, since each dialog asks for the system's language as it opens.
    ASSERT_TRUE(lumaro::SetRootSystemLanguage(c.system_language));
    ASSERT_TRUE(lumaro::SetRootLanguage(c.locale));
    // These start true so that the cases expecting a hidden button pass only when the dialog was
    // really read.
    bool advisory_button = true, info_button = true;
    Run("3", {{"Low Ink Level Advisory",
               [&](HWND dialog) {
                 advisory_button = Visible(dialog, kAdvisoryOrderButton);
                 // Opens the ordering information, whose own action below reads its button and
                 // closes it with OK; the advisory is still there for the Cancel.
                 lumaro::dialog::ClickDlgItem(dialog, kOrderingInfoButton);
                 lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
               }},
              {"Ordering Information", [&](HWND dialog) {
                 info_button = Visible(dialog, kOrderingOrderButton);
                 lumaro::dialog::ClickDlgItem(dialog, IDOK);
               }}});
    EXPECT_EQ(advisory_button, c.shown) << c.what;
    EXPECT_EQ(info_button, c.shown) << c.what;
  }
}

// Neither a browser nor an online service is set up, so the access bits are 0.
TEST_F(AdvisoryTest, WithoutAnyWebAccessTheOrderButtonIsGrey) {
  bool enabled = true;
  Run("1", {{"Low Ink Level Advisory", [&](HWND dialog) {
               enabled = Enabled(dialog, kAdvisoryOrderButton);
               // A click on the greyed button must do nothing; the Cancel after it is what ends
               // the advisory.
               lumaro::dialog::ClickDlgItem(dialog, kAdvisoryOrderButton);
               lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
             }}});
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(Starts("ShellExecute").empty());
  EXPECT_TRUE(Starts("CreateProcess").empty());
}

// With a single way available, Order skips the choice and goes straight to the online service.
TEST_F(AdvisoryTest, OnlyTheOnlineServiceOrdersThereWithoutTheChoice) {
  InstallOnlineService();
  EXPECT_EQ(Run("2", {{"Low Ink Level Advisory", Press(kAdvisoryOrderButton)}}), IDOK);
  // One caption means that the choice dialog did not open.
  EXPECT_EQ(seen_, std::vector<std::string>{"Low Ink Level Advisory"});
  // The recording program runs as a process of its own, so its record has to be waited for.
  const std::vector<lumaro::LaunchRecord> runs = lumaro::test::WaitForRecordedRuns(1);
  ASSERT_EQ(runs.size(), 1u);
  // The folder's blanks stay inside the program's path; the switch and the
  // address are one argument.
  EXPECT_EQ(runs[0].arguments,
            (std::vector<std::string>{std::string(kAolFolder) + "\\aol.exe", std::string("-u") + kAddress}));
  ASSERT_EQ(Starts("CreateProcess").size(), 1u);
  // The program is started in its own folder, not in the test's.
  EXPECT_EQ(Starts("CreateProcess")[0].directory, kAolFolder);
  EXPECT_TRUE(Starts("ShellExecute").empty());
  EXPECT_TRUE(boxes_.empty());
}

// With both access bits set, Order asks first. The Cancel case ticks the box as well, to show that
// a tick does not count without OK.
TEST_F(AdvisoryTest, WithBothTheUserChoosesTheWay) {
  InstallBrowser();
  InstallOnlineService();
  struct Case {
    const char* what;
    bool tick;
    int button;
    INT_PTR closed;
    std::size_t shell, online;
  } cases[] = {
      {"the box ticked uses the online service", true, IDOK, IDOK, 0, 1},
      {"the box left uses the browser", false, IDOK, IDOK, 1, 0},
      {"Cancel orders nothing and keeps the advisory", true, IDCANCEL, IDCANCEL, 0, 0},
  };
  for (const Case& c : cases) {
    // Starts of earlier cases stay in the log, so each case measures only what it adds.
    const std::size_t shell = Starts("ShellExecute").size(), online = Starts("CreateProcess").size();
    bool still_open = false;
    const INT_PTR closed = Run(
        "3", {{"Low Ink Level Advisory",
               [&](HWND dialog) {
                 lumaro::dialog::ClickDlgItem(dialog, kAdvisoryOrderButton);
                 // After an order the advisory has already ended itself; only a cancelled choice
                 // leaves it open, and then it has to be closed here or Run would not return.
                 still_open = IsWindowVisible(dialog) != FALSE;
                 if (still_open) lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
               }},
              {"Web Access Provider choice", [&](HWND dialog) {
                 if (c.tick) lumaro::dialog::ClickDlgItem(dialog, kUseOnlineServiceBox);
                 lumaro::dialog::ClickDlgItem(dialog, c.button);
               }}});
    EXPECT_EQ(closed, c.closed) << c.what;
    // The advisory and the choice, each opened once.
    EXPECT_EQ(seen_.size(), 2u) << c.what;
    EXPECT_EQ(Starts("ShellExecute").size() - shell, c.shell) << c.what;
    EXPECT_EQ(Starts("CreateProcess").size() - online, c.online) << c.what;
    if (c.shell) {
      // The last entry is the one this case added.
      EXPECT_EQ(Starts("ShellExecute").back().Context("verb"), "Open") << c.what;
      EXPECT_EQ(Starts("ShellExecute").back().Context("file"), kAddress) << c.what;
    }
  }
  EXPECT_TRUE(boxes_.empty());
}

// The two ways fail differently: the browser's registered program is missing, and the online
// service's folder holds no program.
TEST_F(AdvisoryTest, AFailedWayIsToldInABoxTitledWithTheAddress) {
  struct Case {
    const char* what;
    bool browser;
    const char* title;
  } cases[] = {
      {"the browser", true, "Default Web Browser  (http://supplies.lumaro.example/order/5300)   DIDN'T OPEN."},
      {"the online service", false, "AOL Application   (http://supplies.lumaro.example/order/5300)   DIDN'T OPEN."},
  };
  for (const Case& c : cases) {
    // Boxes add up over the runs, so the count of one below needs an empty list.
    boxes_.clear();
    if (c.browser) {
      InstallBrowser(false);
    } else {
      // Takes back the browser registered by the case before. With both ways present the choice
      // dialog would open, for which this run has no action.
      SetMachineText(kBrowserKey, nullptr, "");
      SetMachineText(kAolKey, "AppPath", "C:\\No Online Service");
    }
    // The advisory closes with IDOK even though nothing opened, because Order ends it after
    // telling the failure.
    EXPECT_EQ(Run("2", {{"Low Ink Level Advisory", Press(kAdvisoryOrderButton)}}), IDOK) << c.what;
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    // The whole title is compared, which shows the address standing where the string has its "%s".
    EXPECT_EQ(boxes_[0].caption, c.title) << c.what;
    EXPECT_EQ(boxes_[0].text, "") << c.what;
  }
}

// The order button of the ordering information only closes that dialog; the order itself then runs
// on the advisory, which is why the whole run answers IDOK.
TEST_F(AdvisoryTest, OrderingInformationOrdersOnTheAdvisory) {
  InstallBrowser();
  bool tour = false;
  EXPECT_EQ(Run("3", {{"Low Ink Level Advisory", Press(kOrderingInfoButton)},
                      {"Ordering Information",
                       [&](HWND dialog) {
                         Picture(dialog, "INKORDER_INFO.PNG");
                         lumaro::dialog::ClickDlgItem(dialog, kSuppliesTourButton);
                         // Read right after the click, before the order button closes the dialog.
                         tour = IsWindowVisible(dialog) != FALSE;
                         lumaro::dialog::ClickDlgItem(dialog, kOrderingOrderButton);
                       }}}),
            IDOK);
  EXPECT_TRUE(tour) << "the tour leaves the list open";
  // One start for each of the two buttons: WinExec for the tour, ShellExecute for the order page.
  ASSERT_EQ(Starts("WinExec").size(), 1u);
  EXPECT_EQ(Starts("WinExec")[0].command_line, "qxmedia05.exe");
  ASSERT_EQ(Starts("ShellExecute").size(), 1u);
  EXPECT_EQ(Starts("ShellExecute")[0].Context("file"), kAddress);
}

// Leaves the advisory by Cancel, by Escape, by its own order button and by that of the ordering
// information.
TEST_F(AdvisoryTest, TheDeviceIsToldOnEveryWayOut) {
  InstallBrowser();
  const std::map<std::string, Action> ways[] = {
      {{"Low Ink Level Advisory", Press(IDCANCEL)}},
      {{"Low Ink Level Advisory", [](HWND dialog) { lumaro::dialog::PressKey(VK_ESCAPE); (void)dialog; }}},
      {{"Low Ink Level Advisory", Press(kAdvisoryOrderButton)}},
      {{"Low Ink Level Advisory", Press(kOrderingInfoButton)}, {"Ordering Information", Press(kOrderingOrderButton)}},
  };
  std::size_t expected = 0;
  for (const auto& way : ways) {
    Run("1", way);
    // The transcript keeps earlier runs, so the four ways have to give 1, 2, 3 and 4: exactly one
    // acknowledgement each, neither missing nor doubled.
    EXPECT_EQ(Acknowledgements(), ++expected);
  }
}

}  // namespace
}  // namespace inkorder
