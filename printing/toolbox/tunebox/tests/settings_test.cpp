// The switches as the tool loads, shows and saves them.
#include "printing/toolbox/tunebox/tests/tunebox_fixture.h"

namespace tunebox_test {
namespace {

// Control numbers of the main window. They repeat numbers in tunebox_ids.h (253 to 255, 246 and
// 234 are there too), so a renumbered control has to be changed in both places.
constexpr int kScaleHatch = 235, kBidi = 241, kUserModeText = 251, kJumbo = 246;
constexpr int kAutomatic = 253, kComposite = 254, kPure = 255, kRedirect = 234;

// Each test writes the INI files first, then runs the whole tool through Open and reads the files
// back. A test with several cases must undo what the case before it left on disk.
class SettingsTest : public TuneboxTest {
 protected:
  // kAllOff with `line` in place of the line of its key, or added.
  static std::string WithLine(const std::string& line) {
    std::string text = kAllOff;
    const std::size_t eq = line.find('=');
    // Without this early return an empty line would fall into the next branch and append a blank
    // line to the store.
    if (line.empty()) return text;
    if (eq == std::string::npos) return text + line + "\r\n";
    // The leading newline ties the match to the start of a line; the section header comes first in
    // kAllOff, so even the first key has one before it. For "TreatBlack=7" the search is for
    // "\nTreatBlack=". The key must be one that kAllOff holds.
    const std::size_t at = text.find("\n" + line.substr(0, eq + 1));
    const std::size_t end = text.find("\r\n", at + 1);
    // Only the text between the two line ends is replaced, so the line keeps its "\r\n".
    return text.replace(at + 1, end - at - 1, line);
  }
};

// Bidi is stored as 0, which is not its default of 1, so the test also shows that a key already
// present is not overwritten. The expected maps differ between the systems only in
// JumboTechnology.
TEST_F(SettingsTest, MissingKeysAreCreatedWithTheirDefaults) {
  struct Case {
    const char* what;
    std::int32_t family;  // CSGetOSVersion's answer
    const char* jumbo;
  } cases[] = {{"Windows NT", 3, "0"}, {"Windows 9x", 2, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    basekit_internal::SetOSVersionForTests(c.family);
    // The store is written anew for each case: the case before has filled in every key, and its
    // JumboTechnology would otherwise be found as a stored value.
    Write(kStore, "[Common]\r\nBidi=0\r\n");
    EXPECT_TRUE(Open([](HWND main) { lumaro::dialog::ClickDlgItem(main, IDCANCEL); }));
    auto ini = Read(kStore);
    const std::map<std::string, std::string> expected = {
        {"Common.ScaleHatch", "1"}, {"Common.PrintRegion", "0"}, {"Common.PenQuery", "1"},
        {"Common.Bidi", "0"},       {"Common.SubSampling", "0"}, {"Common.DownloadTT", "1"},
        {"Common.TTGraphics", "0"}, {"Common.Rectangles", "0"},  {"Common.JumboTechnology", c.jumbo},
        {"Common.TreatBlack", "2"}, {"Common.ImageSharpening", "1"}, {"Common.UserModeText", "1"},
        {"Common.DSMEnable", "1"},  {"Common.Thunking", "1"}};
    EXPECT_EQ(ini, expected) << "created before the warning; Cancel saves nothing more";
  }
}

// Cases start from kAllOff with one line changed. 65537 is 0x10001, whose low 16 bits are 1, so
// Bidi shows checked and saves 1. ScaleHatch=2 clicked twice goes from the third state to
// unchecked to checked and saves 1. With no line changed TreatBlack is 0, so composite is already
// checked before it is clicked.
TEST_F(SettingsTest, WhatIsShownAndWhatOkSaves) {
  struct Case {
    const char* what;
    const char* stored;  // a line in place of kAllOff's line of its key, or one more
    std::vector<int> clicks;
    std::map<int, UINT> shown;  // control -> check state before the clicks
    std::map<std::string, std::string> saved;
  } cases[] = {
      {"a stored 2 is the third state and saves as 0", "ScaleHatch=2", {},
       {{kScaleHatch, BST_INDETERMINATE}}, {{"ScaleHatch", "0"}}},
      {"the third state clicked is unchecked, clicked again checked", "ScaleHatch=2", {kScaleHatch, kScaleHatch},
       {{kScaleHatch, BST_INDETERMINATE}}, {{"ScaleHatch", "1"}}},
      {"a black treatment of 7 shows automatic and saves 2", "TreatBlack=7", {},
       {{kAutomatic, BST_CHECKED}, {kComposite, BST_UNCHECKED}}, {{"TreatBlack", "2"}}},
      {"pure black picked", "TreatBlack=7", {kPure}, {}, {{"TreatBlack", "1"}}},
      {"composite picked", "", {kComposite}, {{kComposite, BST_CHECKED}}, {{"TreatBlack", "0"}}},
      {"user-mode text cleared", "UserModeText=1", {kUserModeText}, {{kUserModeText, BST_CHECKED}},
       {{"UserModeText", "0"}}},
      {"a word that is no number reads as 0", "Bidi=yes", {}, {{kBidi, BST_UNCHECKED}}, {{"Bidi", "0"}}},
      {"a word past 16 bits is cut to them", "Bidi=65537", {}, {{kBidi, BST_CHECKED}}, {{"Bidi", "1"}}},
      {"a line without = is left alone", "JustALine", {}, {}, {{"DSMEnable", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kStore, WithLine(c.stored));
    std::map<int, UINT> shown;
    EXPECT_TRUE(Open([&](HWND main) {
      // Only the controls the case names are read, so the two maps have the same keys and a case
      // with none compares nothing. The states are taken before the clicks, which would change
      // them.
      for (const auto& [id, state] : c.shown) shown[id] = IsDlgButtonChecked(main, id);
      for (int id : c.clicks) lumaro::dialog::ClickDlgItem(main, id);
      lumaro::dialog::ClickDlgItem(main, IDOK);
    }));
    EXPECT_EQ(shown, c.shown);
    auto ini = Read(kStore);
    // A key missing from the file comes back as an empty string here and so fails the comparison.
    for (const auto& [key, value] : c.saved) EXPECT_EQ(ini["Common." + key], value) << key;
    EXPECT_EQ(dialogs_.back(), "restart");
  }
}

// kAllOff differs from these defaults in every key but JumboTechnology, so 13 values have to
// change and that one has to stay.
TEST_F(SettingsTest, DefaultsRestoreTheGenericRowsAndAutomaticBlack) {
  Write(kStore, kAllOff);
  EXPECT_TRUE(Open([](HWND main) {
    // 247 is kDefaultsButton.
    lumaro::dialog::ClickDlgItem(main, 247);
    lumaro::dialog::ClickDlgItem(main, IDOK);
  }));
  auto ini = Read(kStore);
  const std::map<std::string, std::string> expected = {
      {"Common.ScaleHatch", "1"}, {"Common.PrintRegion", "0"}, {"Common.PenQuery", "1"},
      {"Common.Bidi", "1"},       {"Common.SubSampling", "0"}, {"Common.DownloadTT", "1"},
      {"Common.TTGraphics", "0"}, {"Common.Rectangles", "0"},  {"Common.JumboTechnology", "1"},
      {"Common.TreatBlack", "2"}, {"Common.ImageSharpening", "1"}, {"Common.UserModeText", "1"},
      {"Common.DSMEnable", "1"},  {"Common.Thunking", "1"}};
  EXPECT_EQ(ini, expected) << "JumboTechnology keeps its 1";
}

// The section must be complete, because missing keys are created before the warning is answered
// and would change the store.
TEST_F(SettingsTest, CancelAtTheWarningOnACompleteSectionWritesNothing) {
  Write(kStore, kAllOff);
  Write(kWinIni, "[QXLRDM05]\r\nLPT1.Redirected=1\r\n");
  // Raw bytes are compared, not parsed values, so rewriting the same settings in another layout or
  // order would fail as well.
  const std::string store = Bytes(kStore), win = Bytes(kWinIni);
  warningAnswer_ = IDCANCEL;
  EXPECT_FALSE(Open(nullptr)) << "the main window is not shown";
  EXPECT_EQ(Bytes(kStore), store);
  EXPECT_EQ(Bytes(kWinIni), win);
  EXPECT_EQ(dialogs_, std::vector<std::string>{"warning"});
}

// The box stands for all three LPT keys. In the case with only LPT2=0, the missing keys count as
// on, so the box starts checked; the click unchecks it, and OK writes 0 to LPT2 without adding
// LPT1 or LPT3.
TEST_F(SettingsTest, PortRedirectionOnNewAndOldSystems) {
  struct Case {
    const char* what;
    int major, minor;
    const char* winIni;  // null: no WIN.INI
    bool enabled;
    UINT shown;
    bool click;
    const char* after;  // WIN.INI after OK; null: unchanged
    std::size_t errors;
  } cases[] = {
      {"a new system leaves WIN.INI alone", 4, 0, "[QXLRDM05]\r\nLPT1.Redirected=1\r\n", false, BST_UNCHECKED, false,
       nullptr, 0},
      {"3.95 is new", 3, 95, "[QXLRDM05]\r\nLPT1.Redirected=1\r\n", false, BST_UNCHECKED, false, nullptr, 0},
      {"3.94: every key off, the box unchecked; checked writes the keys that exist", 3, 94,
       "[QXLRDM05]\r\nLPT1.Redirected=0\r\nLPT2.Redirected=0\r\nLPT3.Redirected=0\r\n", true, BST_UNCHECKED, true,
       "QXLRDM05.LPT1.Redirected=1 QXLRDM05.LPT2.Redirected=1 QXLRDM05.LPT3.Redirected=1", 0},
      {"3.94: a missing key reads as on and is not written", 3, 94, "[QXLRDM05]\r\nLPT2.Redirected=0\r\n", true,
       BST_CHECKED, true, "QXLRDM05.LPT2.Redirected=0", 0},
      {"3.10 without WIN.INI: on, and saving fails once", 3, 10, nullptr, true, BST_CHECKED, false, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record of message boxes grows through the test, so errors of an earlier case would be
    // counted again.
    std::filesystem::remove(root_.path() + "/kernel/messagebox-record");
    ASSERT_TRUE(lumaro::SetReportedVersion(c.major, c.minor));
    Write(kStore, kAllOff);
    // The WIN.INI of the case before must go, as the last case needs the file to be absent.
    std::filesystem::remove(root_.HostPath(kWinIni));
    if (c.winIni) Write(kWinIni, c.winIni);
    const std::string before = c.winIni ? Bytes(kWinIni) : "";
    bool enabled = false;
    // 9 is none of the check states 0, 1 and 2, so a case whose window never opens cannot pass by
    // chance.
    UINT shown = 9;
    EXPECT_TRUE(Open([&](HWND main) {
      enabled = IsWindowEnabled(GetDlgItem(main, kRedirect)) != FALSE;
      shown = IsDlgButtonChecked(main, kRedirect);
      if (c.click) lumaro::dialog::ClickDlgItem(main, kRedirect);
      lumaro::dialog::ClickDlgItem(main, IDOK);
    }));
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(shown, c.shown);
    if (c.after == nullptr) {
      EXPECT_EQ(Bytes(kWinIni), before);
    } else {
      std::string got;
      // The map is sorted by key, which gives the joined text a fixed order. A missing or empty
      // file gives "", as the last case expects.
      for (const auto& [key, value] : Read(kWinIni)) got += (got.empty() ? "" : " ") + key + "=" + value;
      EXPECT_EQ(got, c.after);
    }
    std::size_t errors = 0;
    for (const auto& box : Boxes()) errors += box == kErrorBox;
    EXPECT_EQ(errors, c.errors);
  }
}

// Opening must still succeed and the restart must still be offered, although no value reaches the
// disk.
TEST_F(SettingsTest, AStoreThatRefusesWritesShowsTheErrorOncePerRow) {
  // A folder where the file should be: nothing can be read or written.
  std::filesystem::create_directories(root_.HostPath(kStore));
  EXPECT_TRUE(Open([](HWND main) {
    EXPECT_TRUE(IsWindowVisible(main)) << "every row is loaded, none stops the window";
    lumaro::dialog::ClickDlgItem(main, IDOK);
  }));
  // The count covers loading and saving together, as the record is not emptied in between.
  std::size_t errors = 0;
  for (const auto& box : Boxes()) errors += box == kErrorBox;
  EXPECT_EQ(errors, 14u) << "rows 1 to 14; row 0 does nothing on this system";
  EXPECT_EQ(dialogs_, (std::vector<std::string>{"warning", "restart"}));
}

// The fixture cancels the restart offer by default, so each case sets its own answer along with
// what the system replies to the log-off.
TEST_F(SettingsTest, TheRestartOfferLogsTheUserOff) {
  struct Case {
    const char* what;
    int answer;
    bool agreed;
    std::size_t logoffs;
    // Boxes joins caption and text with a bar, so a text that starts with the bar had an empty
    // caption.
    std::vector<std::string> boxes;
  } cases[] = {
      {"OK logs off", IDOK, true, 1, {}},
      {"a refused log-off says so", IDOK, false, 1, {"|Windows did not allow an automatic restart."}},
      {"Cancel leaves the session", IDCANCEL, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(root_.path() + "/kernel/messagebox-record");
    // Calls reads the whole log, so a log-off from an earlier case has to be removed first.
    std::filesystem::remove(root_.path() + "/kernel/launch-log");
    Write(kStore, kAllOff);
    ASSERT_TRUE(lumaro::SetExitWindowsAnswer(c.agreed));
    restartAnswer_ = c.answer;
    EXPECT_TRUE(Open([](HWND main) { lumaro::dialog::ClickDlgItem(main, IDOK); }));
    const auto logoffs = Calls("ExitWindowsEx");
    ASSERT_EQ(logoffs.size(), c.logoffs);
    if (!logoffs.empty()) {
      // Flags of 0 are a plain log-off (EWX_LOGOFF), neither shutdown nor reboot. The reserved
      // value is 0xFFFFFFFF, which is -1 as an unsigned 32-bit number.
      EXPECT_EQ(logoffs[0].Context("flags"), "0");
      EXPECT_EQ(logoffs[0].Context("reserved"), "4294967295");
    }
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(Read(kStore)["Common.UserModeText"], "0") << "the values stay saved";
  }
}

TEST_F(SettingsTest, UnderWin32sSharpeningAndThunkingAreNotOffered) {
  struct Case {
    const char* what;
    std::int32_t family;
    bool offered;
  } cases[] = {{"Win32s", 1, false}, {"Windows 9x", 2, true}, {"Windows NT", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    basekit_internal::SetOSVersionForTests(c.family);
    Write(kStore, kAllOff);
    std::vector<bool> seen;
    EXPECT_TRUE(Open([&](HWND main) {
      // 248 is kImageSharpening and 4000 is kThunking.
      for (int id : {248, 4000}) {
        HWND control = GetDlgItem(main, id);
        seen.push_back(IsWindowVisible(control) != FALSE);
        seen.push_back(IsWindowEnabled(control) != FALSE);
      }
      lumaro::dialog::ClickDlgItem(main, IDCANCEL);
    }));
    // Two controls with two flags each make four entries, all alike. If the window had not opened,
    // the vector would be empty and the comparison would fail.
    EXPECT_EQ(seen, std::vector<bool>(4, c.offered));
  }
}

// kAllOff is complete, so no key is created at start-up and the store can be compared byte for
// byte at the end.
TEST_F(SettingsTest, HelpOpensTheIndexAndClosingQuitsIt) {
  Write(kStore, kAllOff);
  EXPECT_TRUE(Open([](HWND main) {
    lumaro::dialog::ClickDlgItem(main, 53);
    // SendMessage returns only once the close has been handled, so the window is closed before
    // Open goes on to ExitInstance.
    SendMessage(main, WM_CLOSE, 0, 0);
  }));
  const auto help = Calls("WinHelp");
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].Context("file"), "tunebox.HLP");
  EXPECT_EQ(help[0].Context("command"), std::to_string(HELP_INDEX));
  EXPECT_EQ(help[1].Context("command"), std::to_string(HELP_QUIT));
  EXPECT_EQ(Bytes(kStore), kAllOff) << "closing saves nothing";
}

}  // namespace
}  // namespace tunebox_test
