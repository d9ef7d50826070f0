// The setup page through the common property sheet UI, driven as a person
// would: what each printer group shows, and what OK hands back.
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

// The page's controls.
constexpr int kPaperSize = 436, kPaperType = 305, kSource = 437, kViewGrow = 2000, kHelp = 248;
constexpr int kDraft = 351, kNormal = 350, kBest = 352, kCutSheet = 383, kBanner = 382;
constexpr int kPortrait = 380, kLandscape = 381;

class SetupPageTest : public SheetTest {};

// Makes three choices and finds each in the devmode. The expected numbers are ids, not list
// positions: A4 is second in its list but is written as 9.
TEST_F(SetupPageTest, OkHandsBackWhatThePersonChose) {
  HANDLE printer = AddPrinter(kDriver);
  std::vector<std::string> papers, media;
  acts_[kSheetCaption] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    ASSERT_TRUE(page);
    papers = ComboTexts(GetDlgItem(page, kPaperSize));
    media.clear();
    // Only top-level entries are collected; both media of this printer stand there.
    for (const auto& item : MediaMenu(page).items) media.push_back(item.text);
    EXPECT_EQ(MediaLine(page), "Plain Paper");
    Snap(sheet, "SHEET_SETUP_22.PNG");
    Pick(page, kPaperSize, "a");
    ChooseMedia(page, "Photo Paper");
    EXPECT_EQ(MediaLine(page), "Photo Paper");
    // Best comes after the media, because choosing a media can itself move the quality. The paper
    // is read again next to see that neither step disturbed it.
    lumaro::dialog::Click(GetDlgItem(page, kBest));
    EXPECT_EQ(Selected(GetDlgItem(page, kPaperSize)), "A4 210 x 297 mm");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer, kDriver, &out.dmPublic), IDOK);
  // A single window: none of the choices brought up another dialog.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(papers, (std::vector<std::string>{"Letter 8.5 x 11 in", "A4 210 x 297 mm", "Custom Size (8.500 x 11 in.)"}));
  EXPECT_EQ(media, (std::vector<std::string>{"Plain Paper", "Photo Paper"}));
  auto fields = Decode(&out);
  EXPECT_EQ(fields["dmPaperSize"], "9");
  EXPECT_EQ(fields["mediaType"], "2");
  EXPECT_EQ(fields["qualityType"], "2");
}

}  // namespace
}  // namespace drvsheet_test
