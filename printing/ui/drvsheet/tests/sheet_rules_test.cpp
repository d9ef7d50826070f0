// The document sheet's rules a person meets: a sheet the user may not
// change, help on the controls, the Help button without the help launcher,
// Defaults by country, the program's own application object, and a missing
// resource module.
#include <algorithm>
#include <cstring>

#include "platform/framework/module_state.h"
#include "platform/testing/recorder.h"
#include "printing/ui/drvsheet/setup_page.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

// Sets up one condition for each test, such as a mode bit, a removed file, a country or a stored
// devmode, then opens the sheet and checks both what the person sees and what the call returns.
// The fixture adds a fresh printer on top of the sheet fixture, and the scripts in acts_ report
// through captured locals. Conditions must be in place before OpenSheet, which returns only when
// the script has closed the sheet. Two tests write private devmode bytes directly: 740 holds the
// quality and 742 the media.
constexpr int kPaperSize = 436, kPaperType = 305, kBest = 352, kDraft = 351, kNormal = 350, kDefaults = 247;
constexpr int kHelp = 248, kQualityGroup = 316;
// Combined with the DM_ flags in the mode argument; it is not part of the devmode.
constexpr DWORD kNoPermission = 0x20;
constexpr const char* kHelplaunch = "C:\\Program Files\\Lumaro\\helplaunch.EXE";

class SheetRulesTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // Comes after the base SetUp, which prepares the environment the printer is added to.
    printer_ = AddPrinter(kDriver);
  }
  HANDLE printer_{};
};

TEST_F(SheetRulesTest, WithoutPermissionInputChangesNothing) {
  NTDEVMODE before{};
  // DM_COPY without DM_PROMPT shows no window and yields the printer's current settings, the
  // yardstick for the comparison at the end.
  ASSERT_EQ(OpenSheet(printer_, kDriver, &before.dmPublic, nullptr, DM_COPY), 1);
  // pageDisabled and bestChecked start at the opposite of what is expected, so a script that never
  // ran cannot pass.
  bool pageDisabled = false, focusInPage = false, bestChecked = true;
  std::string paperShown;
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    pageDisabled = !IsWindowEnabled(page);
    lumaro::dialog::Click(GetDlgItem(page, kBest));
    lumaro::dialog::Click(GetDlgItem(page, kPaperSize));
    // Each Tab is followed by a letter and an arrow key: had the focus reached the paper box, "a"
    // would have changed it to A4.
    for (int i = 0; i < 6; ++i) {
      lumaro::dialog::PressKey(VK_TAB);
      focusInPage |= IsChild(page, GetFocus()) != FALSE;
      lumaro::dialog::TypeText("a");
      lumaro::dialog::PressKey(VK_DOWN);
    }
    paperShown = Selected(GetDlgItem(page, kPaperSize));
    bestChecked = Checked(page, kBest);
    Snap(sheet, "sheet_no_permission.png");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  // Zeroed like before, so bytes the driver does not write are equal as well in the comparison of
  // the whole structure.
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic, nullptr, DM_PROMPT | DM_COPY | kNoPermission), 1);
  EXPECT_TRUE(pageDisabled);
  EXPECT_FALSE(focusInPage) << "Tab skips the controls of the disabled page";
  EXPECT_EQ(paperShown, "Letter 8.5 x 11 in");
  EXPECT_FALSE(bestChecked);
  EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0) << "OK returns the devmode unchanged";
}

TEST_F(SheetRulesTest, HelpOnAControlStartsItsLinkAndOthersNothing) {
  // Staged before the sheet opens, since the Help button is shown only when the launcher is
  // present.
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kHelplaunch));
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    lumaro::dialog::ContextHelp(GetDlgItem(page, kPaperSize));
    lumaro::dialog::ContextHelp(GetDlgItem(page, kQualityGroup));  // not in the table
    lumaro::dialog::ContextHelp(GetDlgItem(page, kBest));
    lumaro::dialog::ClickDlgItem(page, kHelp);
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  };
  NTDEVMODE out{};
  OpenSheet(printer_, kDriver, &out.dmPublic);
  // Four requests but three runs: paper, best quality and the Help button each start the launcher,
  // the quality group does not.
  auto runs = lumaro::test::WaitForRecordedRuns(3);
  std::vector<std::string> links;
  for (const auto& r : runs)
    if (r.arguments.size() > 2) links.push_back(r.arguments[1] + " " + r.arguments[2]);
  // The launcher runs are separate processes and may record in any order, so the links are sorted
  // before comparing.
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"-d0 -l2100", "-d0 -l2120", "-d0 -l2128"}));
}

TEST_F(SheetRulesTest, WithoutTheHelpLauncherNoHelpButtonShows) {
  for (const auto& entry : std::filesystem::directory_iterator(root_.ProgramDirectory())) {
    std::string name = entry.path().filename().string();
    // Names are compared in lower case because the host's file system may tell "EXE" from "exe".
    // The unsigned char matters: tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "helplaunch.exe") std::filesystem::remove(entry.path());
  }
  // Starts true so that the script has to run and find the button hidden.
  bool help = true;
  acts_[kSheetCaption] = [&](HWND sheet) {
    help = Shown(PageOf(sheet), kHelp);
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  };
  NTDEVMODE out{};
  OpenSheet(printer_, kDriver, &out.dmPublic);
  EXPECT_FALSE(help);
}

TEST(DefaultPaper, TheCountryChoosesLetterOrA4) {
  // The cases sit on the edges: 50 and 52 give letter but 51 between them A4, and 599 gives letter
  // between 598 and 600 with A4.
  const struct {
    int country, paper;
  } cases[] = {{1, 1}, {2, 1}, {50, 1}, {51, 9}, {52, 1}, {54, 9}, {593, 9}, {598, 9}, {599, 1}, {600, 9}, {49, 9}};
  for (const auto& c : cases) EXPECT_EQ(GetDefaultPaperSizeFor(c.country), c.paper) << c.country;
}

TEST_F(SheetRulesTest, DefaultsTakeTheCountrysPaperAndNormalQuality) {
  // Replaces the country 1 set by the fixture, under which the same button would choose letter.
  ASSERT_TRUE(lumaro::SetRootCountry(49));
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    // Moves the quality away from normal first, so that normal afterwards can only come from
    // Defaults.
    lumaro::dialog::Click(GetDlgItem(page, kDraft));
    lumaro::dialog::ClickDlgItem(page, kDefaults);
    EXPECT_EQ(Selected(GetDlgItem(page, kPaperSize)), "A4 210 x 297 mm");
    EXPECT_TRUE(Checked(page, kNormal));
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic), 1);
  auto fields = Decode(&out);
  EXPECT_EQ(fields["dmPaperSize"], "9");
  EXPECT_EQ(fields["qualityType"], "1");
}

TEST_F(SheetRulesTest, QualityFollowsTheMediaAndKeepsTheCurrentChoice) {
  // Photo paper (flags 0x06) allows normal and best only.
  bool draftOnPhoto = true, draftKeptWhenCurrent = false;
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    lumaro::dialog::Click(GetDlgItem(page, kDraft));
    ChooseMedia(page, "Photo Paper");
    // Draft was checked a moment ago, but changing the media drops it and disables its button.
    draftOnPhoto = IsWindowEnabled(GetDlgItem(page, kDraft));
    EXPECT_TRUE(Checked(page, kNormal)) << "a nonzero default-quality word gives normal";
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic), 1);
  EXPECT_FALSE(draftOnPhoto);
  // A devmode holding draft on photo paper keeps draft until the person picks another.
  NTDEVMODE in = out;
  // in is a copy of the first sheet's result, so it already holds photo paper; only the quality
  // byte is changed.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&in);
  bytes[740] = 0;  // draft
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    // The same button that was disabled above is now enabled, because draft is the setting the
    // sheet opened with.
    draftKeptWhenCurrent = IsWindowEnabled(GetDlgItem(page, kDraft)) && Checked(page, kDraft);
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  };
  // DM_MODIFY is what makes the call take its settings from in.
  OpenSheet(printer_, kDriver, &out.dmPublic, &in.dmPublic, DM_PROMPT | DM_COPY | DM_MODIFY);
  EXPECT_TRUE(draftKeptWhenCurrent);
}

TEST_F(SheetRulesTest, AProgramKeepsItsApplicationObjectAndResourcesWhileTheSheetRuns) {
  CWinApp app("Program");
  // Taken before the sheet opens, to be compared both inside its loop and after it has returned.
  const HINSTANCE resources = AfxGetResourceHandle();
  CWinApp* during = nullptr;
  HINSTANCE resourcesDuring{};
  std::string pageTitle;
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    // A page handler runs inside the sheet's loop.
    Pick(page, kPaperSize, "a");
    during = AfxGetApp();
    resourcesDuring = AfxGetResourceHandle();
    pageTitle = Text(page);
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic), 1);
  EXPECT_EQ(during, &app);
  EXPECT_EQ(resourcesDuring, resources);
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxGetResourceHandle(), resources);
  EXPECT_EQ(pageTitle, "Setup") << "the page comes from sheetres";
}

TEST_F(SheetRulesTest, WithoutItsResourceModuleTheLibraryDoesNotLoad) {
  // Freed first, because a library still in memory would be found again without loading its
  // resource module. Clearing the member keeps a stale handle from being used later.
  FreeLibrary(module_);
  module_ = HMODULE{};
  const std::filesystem::path dir = root_.ProgramDirectory();
  std::filesystem::remove(dir / "sheetres.dll");
  std::filesystem::remove(dir / "sheetres.dll.res");
  EXPECT_FALSE(LoadLibrary("drvsheet.dll"));
  NTDEVMODE out{};
  // Failure may come as 0 or as a negative value; both are below 1.
  EXPECT_LT(DocumentPropertiesW(HWND{}, printer_, const_cast<LPWSTR>(kDriver), &out.dmPublic, nullptr,
                                DM_PROMPT | DM_COPY), 1);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace drvsheet_test

namespace drvsheet_test {
namespace {

TEST_F(SheetRulesTest, AnotherDriversDevmodeOpensMergedIntoTheStoredOne) {
  // The printer folder stores photo paper and best quality.
  NTDEVMODE stored{};
  // Starts from a complete devmode of this driver, so that only the two bytes patched below differ
  // from its defaults.
  ASSERT_EQ(DocumentPropertiesW(HWND{}, printer_, const_cast<LPWSTR>(kDriver), &stored.dmPublic, nullptr, DM_COPY), 1);
  auto* bytes = reinterpret_cast<std::uint8_t*>(&stored);
  bytes[740] = 2;  // quality
  bytes[742] = 2;  // media: photo paper
  StoreDevmode(printer_, &stored);
  // An application hands over another driver's devmode asking for A4.
  NTDEVMODE foreign{};
  foreign.dmPublic.dmSpecVersion = 0x0401;
  foreign.dmPublic.dmDriverVersion = 0x4006;
  // With 220 public bytes and no driver extra there is no private part, so quality and media
  // cannot come from this devmode. dmFields names the paper size alone, which leaves the rest to
  // the stored settings.
  foreign.dmPublic.dmSize = 220;
  foreign.dmPublic.dmDriverExtra = 0;
  foreign.dmPublic.dmFields = DM_PAPERSIZE;
  foreign.dmPublic.dmPaperSize = 9;
  std::string paper, media;
  bool best = false;
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    paper = Selected(GetDlgItem(page, kPaperSize));
    media = MediaLine(page);
    best = Checked(page, kBest);
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer_, kDriver, &out.dmPublic, &foreign.dmPublic, DM_PROMPT | DM_COPY | DM_MODIFY), 1);
  EXPECT_EQ(paper, "A4 210 x 297 mm") << "the application's paper";
  EXPECT_EQ(media, "Photo Paper") << "the printer's stored settings stay";
  EXPECT_TRUE(best);
}

}  // namespace
}  // namespace drvsheet_test
