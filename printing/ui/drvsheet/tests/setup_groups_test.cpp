// What the setup page shows for each printer group, and that the paper a
// person picks is the paper written, whatever the capability file's order.
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

// Opens the setup page for printers whose capability files are written as text by the tests.
// Description builds the file from Paper and Media sections, AddPrinterFrom installs it with a
// printer, and a script stored in acts_ under the sheet's caption runs while OpenSheet is blocked
// in the modal window. The script must therefore be stored before OpenSheet is called, and it must
// end by clicking OK or Cancel. What it sees goes into locals that are checked after the sheet has
// closed, beside the devmode handed back.
constexpr int kPaperSize = 436, kPaperType = 305, kMediaLine = 1002, kMediaButton = 1003, kSource = 437, kViewGrow = 2000;
constexpr int kDraft = 351, kBest = 352, kCutSheet = 383, kBanner = 382, kPortrait = 380, kLandscape = 381;

// Sizes are in 1/300 inch: the default 2550 3300 is the 8.5 x 11 of letter. A nameId of 0 makes
// the unnamed size that the page must leave out.
std::string Paper(int id, int nameId, const char* flags, const char* size = "2550 3300") {
  return "[paper " + std::to_string(id) + "]\nnameId = " + std::to_string(nameId) + "\nuiFlags = " + flags +
         "\nsize = " + size + "\nmargins = 75 75 12 150\nangles = 0 90\n";
}
// The quality goes into the file as given; printer 37's photo media passes 0 where the others take
// 1.
std::string Media(int id, int nameId, const char* flags, int quality = 1) {
  return "[media " + std::to_string(id) + "]\nuiFlags = " + flags + "\ndefaultQuality = " + std::to_string(quality) +
         "\nnameId = " + std::to_string(nameId) + "\nresolutions = 300 300 600 600 600 600\n";
}

// Each group's printer: the setup-only 31; group B's 37 with VIEWGROW
// sizes and a hidden and an unnamed size before listed ones; the banner
// printer 20 with the banner media 65; 24 with paper sources.
std::string Description(int index) {
  std::string d = "[identity]\nprinterIndex = " + std::to_string(index) + "\nmodelName = Fixture " +
                  std::to_string(index) + "\n[basic]\nnoDuplex = 1\npens = 2\ncustomRange = 900 2550 1500 4200\n";
  switch (index) {
    case 37:
      // The file order is 5, 11, 1, 9, 274, but only the last three are listed. A4 is thus second
      // in the combo box and fourth in the file, which the test of the picked paper relies on.
      d += Paper(5, 1005, "0x4041", "2550 4200") + Paper(11, 0, "0x0040") + Paper(1, 1001, "0x0071") +
           Paper(9, 1009, "0x0071", "2480 3508") + Paper(274, 1274, "0x0002");
      d += Media(0, 2000, "0x0F") + Media(2, 2002, "0x06", 0);
      break;
    case 20:
      d += Paper(1, 1001, "0x0031") + Paper(9, 1009, "0x0031", "2480 3508") + Paper(270, 1270, "0x0001");
      d += Media(0, 2000, "0x0F") + Media(65, 2065, "0x13");
      break;
    case 24:
      d += Paper(1, 1001, "0x0031") + Paper(9, 1009, "0x0031", "2480 3508");
      d += Media(0, 2000, "0x0F");
      // The only description with source sections; the source control is expected to show for this
      // printer and to stay hidden for 37 and 20.
      d += "[source 1]\nnameId = 3001\n[source 4]\nnameId = 3004\n";
      break;
    default:
      // Used by printer 31, whose media is described although its page is expected to show no
      // media controls.
      d += Paper(1, 1001, "0x0031") + Paper(9, 1009, "0x0031", "2480 3508");
      d += Media(0, 2000, "0x0F");
  }
  return d;
}

// papers is compared in order and in full. A control named in neither shown nor hidden is not
// checked, such as kDraft for the banner printer.
struct GroupCase {
  const char* what;
  int index;
  std::vector<std::string> papers;
  std::vector<int> shown, hidden;
};

class SetupGroupsTest : public SheetTest {};

TEST_F(SetupGroupsTest, EachGroupShowsItsControls) {
  const GroupCase cases[] = {
      {"setup only: paper and orientation", 31, {"Letter 8.5 x 11 in", "A4 210 x 297 mm"},
       {kPaperSize, kPortrait, kLandscape, kViewGrow}, {kPaperType, kMediaLine, kMediaButton, kDraft, kBest, kCutSheet, kBanner, kSource}},
      {"group B: hidden and unnamed sizes left out, no banner", 37,
       {"Letter 8.5 x 11 in", "A4 210 x 297 mm", "Custom Size (8.500 x 11 in.)"},
       {kPaperSize, kMediaLine, kMediaButton, kDraft, kBest}, {kPaperType, kCutSheet, kBanner, kPortrait, kLandscape, kSource}},
      {"banner printer", 20, {"Letter 8.5 x 11 in", "A4 210 x 297 mm", "Banner Letter"},
       {kPaperSize, kMediaLine, kCutSheet, kBanner}, {kSource, kPaperType}},
      {"paper sources", 24, {"Letter 8.5 x 11 in", "A4 210 x 297 mm"}, {kSource, kMediaLine}, {kCutSheet, kBanner, kPaperType}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the two digits by hand, 37 giving '3' and '7', so an index here must lie between 10
    // and 99.
    const std::u16string name = u"Fixture " + std::u16string(1, u'0' + c.index / 10) + char16_t(u'0' + c.index % 10);
    HANDLE printer = AddPrinterFrom(name.c_str(), c.index, Description(c.index));
    std::vector<std::string> papers, sources;
    std::vector<int> wronglyShown, wronglyHidden;
    // Both members outlive a pass of the loop; without clearing, the captions of earlier printers
    // would stay in shown_ and fail its comparison.
    acts_.clear();
    shown_.clear();
    std::string caption = "Fixture " + std::to_string(c.index) + " Properties";
    acts_[caption] = [&](HWND sheet) {
      HWND page = PageOf(sheet);
      ASSERT_TRUE(page);
      Snap(sheet, "SHEET_SETUP_" + std::to_string(c.index) + ".PNG");
      papers = ComboTexts(GetDlgItem(page, kPaperSize));
      sources = ComboTexts(GetDlgItem(page, kSource));
      EXPECT_EQ(SendMessage(GetDlgItem(sheet, 0x3020), TCM_GETITEMCOUNT, 0, 0), c.index == 31 ? 1 : 4)
          << "the setup page, then the features, colour and service pages but for the setup-only printers";
      // Wrong ids are collected so that one failure lists them all. Shown is also false for a
      // control that does not exist, so a hidden control may be absent altogether.
      for (int id : c.shown)
        if (!Shown(page, id)) wronglyHidden.push_back(id);
      for (int id : c.hidden)
        if (Shown(page, id)) wronglyShown.push_back(id);
      lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
    };
    NTDEVMODE out{};
    EXPECT_EQ(OpenSheet(printer, name.c_str(), &out.dmPublic), 2) << "Cancel";
    // One caption means that no other modal window came up on the way.
    EXPECT_EQ(shown_, std::vector<std::string>{caption});
    EXPECT_EQ(papers, c.papers);
    EXPECT_EQ(wronglyHidden, std::vector<int>{});
    EXPECT_EQ(wronglyShown, std::vector<int>{});
    // For the other printers the content of the source box is read but not compared.
    if (c.index == 24) {
      EXPECT_EQ(sources, (std::vector<std::string>{"Upper Tray", "Manual Feed"}));
    }
  }
}

TEST_F(SetupGroupsTest, ThePaperPickedIsThePaperWrittenWhateverTheFileOrder) {
  HANDLE printer = AddPrinterFrom(u"Fixture 37", 37, Description(37));
  acts_["Fixture 37 Properties"] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    // Typing "a" picks A4 at list position 1. Used as a position in the file, 1 would give paper
    // 11 instead of 9.
    Pick(page, kPaperSize, "a");
    EXPECT_EQ(Selected(GetDlgItem(page, kPaperSize)), "A4 210 x 297 mm");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer, u"Fixture 37", &out.dmPublic), 1);
  EXPECT_EQ(Decode(&out)["dmPaperSize"], "9") << "the position among listed entries, not in the file";
}

TEST_F(SetupGroupsTest, BannerMediaSelectsBannerOnABannerCapableSize) {
  HANDLE printer = AddPrinterFrom(u"Fixture 20", 20, Description(20));
  // All start false, so a script that never ran fails the checks below.
  bool banner = false, cutOnPlain = false, bannerOnA4 = false;
  acts_["Fixture 20 Properties"] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    EXPECT_TRUE(Checked(page, kCutSheet));
    ChooseMedia(page, "Banner Paper");  // on letter
    banner = Checked(page, kBanner);
    ChooseMedia(page, "Plain Paper");  // allows no banner
    cutOnPlain = Checked(page, kCutSheet);
    // Plain paper has just put the page back on cut sheet, so banner must be selected afresh
    // before the change to A4 can show that it is kept.
    ChooseMedia(page, "Banner Paper");
    Pick(page, kPaperSize, "a");  // A4 counts as banner-capable
    bannerOnA4 = Checked(page, kBanner);
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer, u"Fixture 20", &out.dmPublic), 1);
  EXPECT_TRUE(banner);
  EXPECT_TRUE(cutOnPlain);
  EXPECT_TRUE(bannerOnA4);
  auto fields = Decode(&out);
  EXPECT_EQ(fields["banner"], "1");
  EXPECT_EQ(fields["mediaType"], "65");
  EXPECT_EQ(fields["dmPaperSize"], "9");
}

}  // namespace
}  // namespace drvsheet_test

namespace drvsheet_test {
namespace {

// Writes the menu depth first, two spaces for each level, so that the whole tree compares as one
// string. Entries that open a sub-menu are written without a number, since they carry no command.
std::string MenuText(const lumaro::user::ShownMenu& menu) {
  std::string out;
  // A std::function, because the lambda calls itself for the items of sub-menus.
  std::function<void(const std::vector<lumaro::user::ShownMenuItem>&, int)> walk =
      [&](const std::vector<lumaro::user::ShownMenuItem>& items, int depth) {
        for (const auto& item : items) {
          out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + item.text;
          if (!item.popup) out += " " + std::to_string(item.id);
          out += "\n";
          walk(item.items, depth + 1);
        }
      };
  walk(menu.items, 0);
  return out;
}

TEST_F(SetupGroupsTest, TheMediaMenuGroupsHighIdsInSubMenus) {
  std::string d = Description(20);
  // A command is 4000 plus the media id: 17 becomes 4017, while 65535 would become 69535, above
  // the 16-bit limit of 65535. Ids 17 and 18 share one sub-menu, 33 and 65 have one each.
  d += Media(17, 2017, "0x0F") + Media(18, 2018, "0x0F") + Media(33, 2033, "0x0F") + Media(65535, 2000, "0x0F");
  HANDLE printer = AddPrinterFrom(u"Fixture 20", 20, d);
  std::string menu;
  bool banner = false;
  acts_["Fixture 20 Properties"] = [&](HWND sheet) {
    HWND page = PageOf(sheet);
    // MediaMenu answers 0, so looking at the menu chooses nothing.
    menu = MenuText(MediaMenu(page));
    // Command 4065 from the menu: banner paper, and banner on letter.
    lumaro::user::SetMenuResponder([](const lumaro::user::ShownMenu&) { return 4065u; });
    // The responder has to be in place before the click, as the menu opens and is answered during
    // it; it is removed afterwards so that it answers no later menu.
    lumaro::dialog::ClickDlgItem(page, 1003);
    lumaro::user::SetMenuResponder(nullptr);
    banner = Checked(page, 382);
    EXPECT_EQ(MediaLine(page), "Banner Paper");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  };
  NTDEVMODE out{};
  EXPECT_EQ(OpenSheet(printer, u"Fixture 20", &out.dmPublic), 1);
  EXPECT_EQ(menu,
            "Plain Paper 4000\n"
            "Other Media\n  Banner Paper 4065\n"
            "More Paper Types\n  Iron-On Transfer 4017\n  Greeting Card 4018\n"
            "Special Papers\n  Premium Photo Paper 4033\n")
      << "media 65535's command would not fit 16 bits: not offered";
  EXPECT_TRUE(banner);
  EXPECT_EQ(Decode(&out)["mediaType"], "65");
}

}  // namespace
}  // namespace drvsheet_test
