// The device sheet's about page and the document sheet's service page, as a
// person sees them: the model's name and picture by printer index; the
// service buttons start the real link launcher from the printer driver
// directory, which goes on to the toolbox; the context menu asks the help
// viewer for its pairs. With LUMARO_SHEET_IMAGES set, the pages are written
// there, and what the launcher started to LINKS.TXT.
#include <filesystem>
#include <fstream>

#include "platform/dialog/tab_control.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/win_help.h"
#include "platform/testing/recorder.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

// Serves both as the place where the launcher is staged and as the exact program name looked for
// in the launch log.
constexpr const char* kLinkexec = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\linkexec.EXE";
constexpr int kModelText = 576, kModelPicture = 577;
constexpr int kToolboxButton = 1502, kHelpButton = 248;

// Adds to the sheet fixture the staging of the launcher and its link file, and helpers that work
// the sheet through window messages and clicks.
class AboutServicePagesTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // With the link starter in the program directory the pages have a help file.
    ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\helplaunch.EXE"));
  }
  // The built link launcher, where a driver installation puts it.
  void StageLinkexec() {
    const std::filesystem::path host = root_.HostPath(kLinkexec);
    // The directories must exist first, since creating a link does not make its parents.
    std::filesystem::create_directories(host.parent_path());
    std::filesystem::create_symlink(root_.ProgramDirectory() + "/linkexec.exe", host);
  }
  // Binary mode keeps the line ends of `text` just as the test wrote them.
  void WriteLinks(const std::string& text) {
    std::ofstream(root_.HostPath("C:\\WINDOWS\\SYSTEM\\linkexec.INI"), std::ios::binary) << text;
  }
  // PrinterPropertiesW with `act` in the sheet.
  void OpenDeviceSheet(HANDLE printer, const Act& act) {
    // The responder is set before the call, because PrinterPropertiesW returns only when the sheet
    // has closed. `act` therefore has to close the sheet itself.
    lumaro::dialog::SetModalResponder(
        [&](HWND sheet) {
          shown_.push_back(Text(sheet));
          act(sheet);
        },
        60000);
    EXPECT_TRUE(PrinterPropertiesW(HWND{}, printer));
  }
  // Searches the sheet's direct children by class name; a sheet without a tab control gives a null
  // handle.
  static HWND Tabs(HWND sheet) {
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[64] = {};
      GetClassName(c, cls, sizeof cls);
      if (std::string(cls) == WC_TABCONTROL) return c;
    }
    return HWND{};
  }
  static LRESULT TabCount(HWND sheet) { return SendMessage(Tabs(sheet), TCM_GETITEMCOUNT, 0, 0); }
  // Clicks the tab at `index`, as a person picks a page.
  static void ChooseTab(HWND sheet, int index) {
    HWND tabs = Tabs(sheet);
    RECT r{};
    SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // The click lands in the middle of the tab's own rectangle, so it holds for tabs of any width.
    lumaro::dialog::Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // The picture a control shows, from the marker colour in its middle.
  static int PictureShown(HWND page, int id) {
    // Drawn first, so that the pixel read below is the page's current picture.
    lumaro::dialog::RenderWindow(page);
    HWND control = GetDlgItem(page, id);
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    const COLORREF c = GetPixel(dc, r.right / 2, r.bottom / 2);
    ReleaseDC(control, dc);
    // Red 200 marks a test picture, and green and blue hold its number: green 1 and blue 84 give 1
    // * 256 + 84 = 340, green 0 and blue 101 give 101. Another red means no such picture and gives
    // 0.
    return GetRValue(c) == 200 ? GetGValue(c) * 256 + GetBValue(c) : 0;
  }
  static std::string ItemText(HWND page, int id) {
    // Longer texts are cut at 255 characters.
    char text[256] = {};
    GetDlgItemText(page, id, text, sizeof text);
    return text;
  }
};

TEST_F(AboutServicePagesTest, TheDeviceSheetNamesTheModelWithItsPicture) {
  struct Case {
    const char* what;
    int index;
    const char* model;
    int picture;
  } cases[] = {
      {"an index without a row of its own", 17, "Lumaro Inkjet Printer", 340},
      {"27 shares 28's name, not its picture", 27, "Lumaro QX 2700 Series", 101},
      {"28", 28, "Lumaro QX 2700 Series", 340},
      {"38", 38, "Lumaro QX 3800", 340},
      {"30", 30, "Lumaro QX 3000 Office", 104},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a printer name of its own: index 17 becomes "Model A", 28 becomes "Model L".
    const std::u16string name = u"Model " + std::u16string(1, static_cast<char16_t>(u'A' + c.index - 17));
    HANDLE printer = AddPrinter(name.c_str(), u"LPT1:", c.index);
    LRESULT tabs = 0;
    std::string model;
    int picture = 0;
    // Values are copied out while the sheet is open, because its controls are gone once the call
    // returns.
    OpenDeviceSheet(printer, [&](HWND sheet) {
      tabs = TabCount(sheet);
      HWND page = PageOf(sheet);
      model = ItemText(page, kModelText);
      picture = PictureShown(page, kModelPicture);
      Snap(sheet, "ABOUT_" + std::to_string(c.index) + ".PNG");
      lumaro::dialog::ClickDlgItem(sheet, IDOK);
    });
    EXPECT_EQ(tabs, 1) << "the about page is the device sheet's only page";
    EXPECT_EQ(model, c.model);
    EXPECT_EQ(picture, c.picture);
  }
}

TEST_F(AboutServicePagesTest, TheSimulatedPrintersDeviceSheet) {
  HANDLE printer = AddPrinter(kDriver, u"LPT1:");
  std::string model;
  OpenDeviceSheet(printer, [&](HWND sheet) {
    model = ItemText(PageOf(sheet), kModelText);
    Snap(sheet, "ABOUT.PNG");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  });
  EXPECT_EQ(model, "Lumaro Inkjet Printer") << "printer index 22 has no row of its own";
}

// Follows one click through two programs: the page starts the launcher, the launcher reads its
// link file and starts a recorder standing in the toolbox's place.
TEST_F(AboutServicePagesTest, TheToolboxButtonStartsTheLauncherWhichStartsTheToolbox) {
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  StageLinkexec();
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Program Files\\Lumaro\\carepanel.exe"));
  // The entries with P are those the launcher looks up for its P50 argument; the scaling test
  // below pairs D50 with entries that begin with D.
  WriteLinks("[AvocetSmartLinks]\r\nPlinktype=gorsel\r\nPfilename=carepanel.EXE\r\n");
  HANDLE printer = AddPrinter(u"Fixture 37", u"LPT1:", 37);
  bool hidden = false, shown = false, helpShown = false;
  std::uint32_t button = 0;
  LRESULT tabs = 0;
  // Acts are found by the window's caption, so this key must match the sheet's title.
  acts_["Fixture 37 Properties"] = [&](HWND sheet) {
    tabs = TabCount(sheet);
    // Tabs count from 0, so 3 is the fourth page, the service page.
    ChooseTab(sheet, 3);
    HWND page = PageOf(sheet);
    hidden = !Shown(page, 1504) && !Shown(page, 1505) && !Shown(page, 1513) && !Shown(page, 1514);
    shown = Shown(page, 1502) && Shown(page, 1503) && Shown(page, 1506);
    helpShown = Shown(page, kHelpButton);
    Snap(sheet, "SERVICE.PNG");
    lumaro::dialog::ClickDlgItem(page, kToolboxButton);
    // Kept as a number, since the help record names its window that way and the button no longer
    // exists when the log is read.
    button = GetDlgItem(page, kToolboxButton).Value();
    SendMessage(page, WM_CONTEXTMENU, static_cast<WPARAM>(button), 0);
    // Leaving by Cancel shows that the launch does not wait for the sheet to be applied.
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  };
  NTDEVMODE out{};
  OpenSheet(printer, u"Fixture 37", &out.dmPublic);
  EXPECT_EQ(tabs, 4) << "setup, features, colour and service";
  EXPECT_TRUE(hidden) << "1504, 1505 and their texts are hidden";
  EXPECT_TRUE(shown);
  EXPECT_FALSE(helpShown) << "the fixture's capability file names no help file";
  // The toolbox is started by another process and may run after the sheet has closed, so the test
  // waits for its recorded run before it looks at the arguments.
  const auto runs = lumaro::test::WaitForRecordedRuns(1, 60000);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"carepanel.exe", "-s50", "-n37", "-pLPT1:"}));
  std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog();
  std::string links;
  bool launcher = false, help = false;
  for (const auto& r : log) {
    if (r.call == "CreateProcess") links += r.command_line + "\n";
    if (r.program == kLinkexec) {
      launcher = true;
      // The launcher receives the index and port as plain arguments; the toolbox above gets the
      // same two as -n37 and -pLPT1:.
      EXPECT_EQ(r.arguments, (std::vector<std::string>{kLinkexec, "P50", "37", "LPT1:"}));
    }
    if (r.call == "WinHelp" && r.Context("command") == std::to_string(HELP_CONTEXTMENU)) {
      help = true;
      // Each pair is a control ID and its help topic. A button and its text share one topic, as
      // 1502 and 1511 do with 10025.
      EXPECT_EQ(r.Context("pairs"), "1502:10025,1511:10025,1503:10026,1512:10026,1504:10027,1513:10027,"
                                    "1505:10028,1514:10028,248:10041");
      EXPECT_EQ(r.Context("window"), std::to_string(button)) << "the window the message names";
    }
  }
  EXPECT_TRUE(launcher);
  EXPECT_TRUE(help);
  std::ofstream(ImagePath("LINKS.TXT")) << links;
}

// Both printers have index 37, which shows four tabs on LPT1: in the test above, so the port alone
// accounts for the missing page.
TEST_F(AboutServicePagesTest, PrintersNotOnALocalPortHaveNoServicePage) {
  struct Case {
    const char* what;
    const char16_t* name;
    const char16_t* port;
  } cases[] = {
      {"printing to a file", u"To File", u"FILE:"},
      {"a network port", u"On The Net", u"\\\\server\\printer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE printer = AddPrinter(c.name, c.port, 37);
    LRESULT tabs = 0;
    lumaro::dialog::SetModalResponder(
        [&](HWND sheet) {
          tabs = TabCount(sheet);
          lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
        },
        60000);
    NTDEVMODE out{};
    DocumentPropertiesW(HWND{}, printer, const_cast<LPWSTR>(c.name), &out.dmPublic, nullptr, DM_PROMPT | DM_COPY);
    EXPECT_EQ(tabs, 3) << "the setup, features and colour pages, no service page";
  }
}

TEST_F(AboutServicePagesTest, TheScalingDialogsHelpReachesTheLauncher) {
  StageLinkexec();
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, "C:\\Tools\\scaling_help.exe"));
  WriteLinks("[AvocetSmartLinks]\r\nDlinktype=simple\r\nDfilename=C:\\Tools\\scaling_help.exe\r\n");
  // Letter and A4 may be scaled (0x0040), so the scaling dialog opens.
  std::string description = SmallDescription(37);
  // Sets bit 0x0040 in each 0x0031, giving 0x0071. The loop ends because the replacement does not
  // contain the text searched for.
  for (std::size_t at; (at = description.find("0x0031")) != std::string::npos;) description.replace(at, 6, "0x0071");
  HANDLE printer = AddPrinterFrom(u"Fixture 37", 37, description);
  // Runs inside the sheet's own act: the scaling dialog opens on top of the sheet and must be
  // closed before the sheet can be cancelled.
  acts_["Scaling"] = [&](HWND dialog) {
    lumaro::dialog::ClickDlgItem(dialog, kHelpButton);
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  };
  acts_["Fixture 37 Properties"] = [&](HWND sheet) {
    // This click returns only after the act for "Scaling" has closed its dialog, so the Cancel
    // that follows reaches the sheet.
    lumaro::dialog::ClickDlgItem(PageOf(sheet), 2000);
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  };
  NTDEVMODE out{};
  OpenSheet(printer, u"Fixture 37", &out.dmPublic);
  const auto runs = lumaro::test::WaitForRecordedRuns(1, 60000);
  ASSERT_EQ(runs.size(), 1u);
  // A link of type simple starts the program with no arguments, so the record holds just its path.
  EXPECT_EQ(runs[0].arguments, (std::vector<std::string>{"C:\\Tools\\scaling_help.exe"}));
  bool launcher = false;
  for (const auto& r : lumaro::LaunchLog())
    if (r.program == kLinkexec) launcher = r.arguments == std::vector<std::string>{kLinkexec, "D50", "37"};
  EXPECT_TRUE(launcher);
}

}  // namespace
}  // namespace drvsheet_test
