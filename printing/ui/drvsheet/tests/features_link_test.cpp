// The setup page beside a stand-in of the features page, hosted by the
// framework's own sheet in this process: changes that conflict with
// duplex, posters, pages per sheet or mirror are refused with strings 1873
// and 1874 and the old choice kept; mirrored media turn the mirror on and off.
#include <algorithm>

#include "platform/framework/property_sheet.h"
#include "printing/ui/drvsheet/printer_objects.h"
#include "printing/ui/drvsheet/setup_page.h"
#include "printing/ui/drvsheet/sheet_app.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {
namespace {

constexpr int kPaperSize = 436, kPaperType = 305, kBanner = 382, kCutSheet = 383;
constexpr const char* kConflictCaption = "Conflicting Settings";

// The tests set the answers directly. SetMirror only records the call and leaves the mirror field
// alone, so MirrorSelected() keeps answering what the test set.
struct FakeFeatures : FeaturesPageLink {
  bool duplex = false, poster = false, mirror = false;
  int perSheet = 1;
  std::vector<bool> mirrorCalls;
  bool DuplexSelected() override { return duplex; }
  bool PosterSelected() override { return poster; }
  int PagesPerSheet() override { return perSheet; }
  bool MirrorSelected() override { return mirror; }
  void SetMirror(bool on) override { mirrorCalls.push_back(on); }
};

// The papers differ in their flags so that each conflict has a size to trigger it: paper 1 has
// 0x30, paper 9 lacks 0x20 and is refused beside a poster, paper 5 lacks 0x10 and is refused
// beside two pages per sheet.
std::string Description() {
  auto paper = [](int id, int nameId, const char* flags) {
    return "[paper " + std::to_string(id) + "]\nnameId = " + std::to_string(nameId) + "\nuiFlags = " + flags +
           "\nsize = 2550 3300\nmargins = 75 75 12 150\nangles = 0 90\n";
  };
  auto media = [](int id, int nameId, const char* flags) {
    return "[media " + std::to_string(id) + "]\nuiFlags = " + flags + "\ndefaultQuality = 1\nnameId = " +
           std::to_string(nameId) + "\nresolutions = 300 300 600 600 600 600\n";
  };
  return "[identity]\nprinterIndex = 20\nmodelName = Fixture 20\n[basic]\nnoDuplex = 0\npens = 2\n"
         "customRange = 900 2550 1500 4200\n" +
         paper(1, 1001, "0x0030") + paper(9, 1009, "0x0010") + paper(270, 1270, "0x0001") + paper(5, 1005, "0x0020") +
         media(0, 2000, "0x0F") + media(1, 2001, "0x0F") + media(2, 2002, "0x26") + media(65, 2065, "0x17");
}

// Holds the records and objects the page works on, so they outlive each RunPage() and a test can
// read them after the sheet has closed.
class FeaturesLinkTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The application object is initialised before the printer objects are made and shut down
    // after they are gone.
    ASSERT_TRUE(TheSheetApp().InitInstance());
    printer_ = AddPrinterFrom(u"Fixture 20", 20, Description());
    ASSERT_EQ(GetPerPrinter(printer_, u"Fixture 20", &perPrinter_), 0);
    caps_ = std::make_unique<CapabilityObject>(perPrinter_.get());
    ASSERT_TRUE(*caps_);
    setup_ = SETUPUI{1, 1, 0, 0, 0};
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      boxes_.push_back(caption + ": " + text);
      return IDOK;
    });
  }
  void TearDown() override {
    lumaro::SetMessageBoxResponder(nullptr);
    // The capability object was built on the pointer held by perPrinter_, so it has to go first.
    caps_.reset();
    perPrinter_.reset();
    TheSheetApp().ExitInstance();
    SheetTest::TearDown();
  }
  // Runs the page in the framework's sheet; `act` works on the page.
  void RunPage(const std::function<void(HWND page)>& act) {
    // The page gets the addresses of the fixture's records, and OK writes through them. It is
    // declared before the sheet, which holds a pointer to it, and so is destroyed after it.
    C_SetupPage page(0, caps_->get(), &setup_, &custom_, &zoom_, u"", kSetupTemplate);
    page.SetFeaturesPage(&features_);
    CPropertySheet sheet("Features link");
    sheet.AddPage(&page);
    // Has to be installed before DoModal(), which does not return until the dialog closes; the
    // responder runs the act and then presses OK.
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          act(page.m_hWnd);
          lumaro::dialog::ClickDlgItem(dialog, IDOK);
        },
        30000);
    sheet.DoModal();
  }
  HANDLE printer_{};
  std::unique_ptr<PerPrinter> perPrinter_;
  std::unique_ptr<CapabilityObject> caps_;
  SETUPUI setup_{};
  CUSTOMUI custom_{2550, 3300, 1};
  ZOOMUI zoom_{};
  FakeFeatures features_;
  std::vector<std::string> boxes_;
};

// The letters are keys for the paper size box but a media name for the paper type, which is chosen
// through another helper.
struct ConflictCase {
  const char* what;
  bool duplex, poster;
  int perSheet;
  int combo;
  const char* letters;
  const char* kept;  // the entry still selected
};

// Each row sets one feature and then picks something that does not go with it. With duplex on, for
// example, "Photo Paper" is refused and the line still reads "Plain Paper".
TEST_F(FeaturesLinkTest, ConflictingChangesAreRefusedAndTheOldChoiceKept) {
  const std::string message = std::string(kConflictCaption) +
                              ": This choice does not go with a setting on the Features page. Change that setting first.";
  const ConflictCase cases[] = {
      {"a one-sided size while duplex is on", true, false, 1, kPaperSize, "b", "Letter 8.5 x 11 in"},
      {"a size without posters while a poster is on", false, true, 1, kPaperSize, "a", "Letter 8.5 x 11 in"},
      {"a size without pages per sheet while 2 are on", false, false, 2, kPaperSize, "le", "Letter 8.5 x 11 in"},
      {"one-sided media while duplex is on", true, false, 1, kPaperType, "Photo Paper", "Plain Paper"},
  };
  for (const ConflictCase& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    // Clears the feature of the previous row, which would otherwise add a conflict of its own.
    features_ = FakeFeatures{};
    features_.duplex = c.duplex;
    features_.poster = c.poster;
    features_.perSheet = c.perSheet;
    std::string kept;
    RunPage([&](HWND page) {
      if (c.combo == kPaperType) {
        ChooseMedia(page, c.letters);
        kept = MediaLine(page);
      } else {
        Pick(page, c.combo, c.letters);
        kept = Selected(GetDlgItem(page, c.combo));
      }
    });
    // Exactly one message is expected, so putting the old choice back must not ask a second time.
    EXPECT_EQ(boxes_, std::vector<std::string>{message});
    EXPECT_EQ(kept, c.kept);
  }
}

// The counterpart of the refusals: duplex is on, but paper 9 allows it, so the choice stays and OK
// stores 9.
TEST_F(FeaturesLinkTest, AllowedChangesPassWithoutAMessage) {
  features_.duplex = true;
  std::string kept;
  RunPage([&](HWND page) {
    Pick(page, kPaperSize, "a");
    kept = Selected(GetDlgItem(page, kPaperSize));
  });
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(kept, "A4 210 x 297 mm");
  EXPECT_EQ(setup_.PaperSize, 9) << "apply wrote the record";
}

// Three changes give two calls: plain to bright white gives none, photo paper gives true, and
// leaving it for plain paper gives false.
TEST_F(FeaturesLinkTest, MirroredMediaTurnTheMirrorOnAndOff) {
  RunPage([&](HWND page) {
    ChooseMedia(page, "Bright White Paper");  // no mirror either way
    ChooseMedia(page, "Photo Paper");         // mirrored
    ChooseMedia(page, "Plain Paper");         // back to plain
  });
  EXPECT_EQ(features_.mirrorCalls, (std::vector<bool>{true, false}));
}

// With two pages per sheet on, the click on the banner radio is answered with a message and the
// selection goes back to cut sheet.
TEST_F(FeaturesLinkTest, BannerWhilePagesPerSheetAreOnReturnsToCutSheet) {
  features_.perSheet = 2;
  bool cut = false;
  RunPage([&](HWND page) {
    ChooseMedia(page, "Banner Paper");  // banner is chosen without asking
    lumaro::dialog::Click(GetDlgItem(page, kBanner));
    cut = Checked(page, kCutSheet);
  });
  // One message for both steps together, the media change and the click.
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(cut);
}

}  // namespace
}  // namespace drvsheet_test
