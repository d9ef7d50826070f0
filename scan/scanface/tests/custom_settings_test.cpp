// The custom scan settings as a person uses them from the scan dialog's
// "Change Custom Settings..." button: which resolutions each image type
// offers, the groups black and white disables, the one-time tips, and the
// slider's place in the Tab order.
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/tests/scanface_fixture.h"

namespace scanface::test {
namespace {

// Opens the scan dialog on a saved custom choice, drives the modal custom settings dialog through
// its button, and checks both what the controls show meanwhile and what the scan dialog's start
// then hands back. A test calls OpenCustom, then RunCustom once or more, then Choice, and destroys
// the window last because the record is readable only while the dialog lives. The tip counter
// belongs to the fixture object, so it carries over between RunCustom calls of one test.
class CustomSettingsTest : public ScanFaceTest {
 protected:
  // The suite's (or TWAIN) dialog on a saved custom choice, custom chosen.
  HWND OpenCustom(ScanUIParameters record, bool twain = false) {
    // Overrides the caller's document type, so the dialog opens with the custom radio checked and
    // the button that RunCustom clicks is enabled.
    record.documentType = 3;
    HWND dialog = twain ? DisplayModelessTwainUI(HWND(), caller_.hwnd(), kNotifyMessage, &record, TRUE, kDevice)
                        : DisplayModelessScanUI(HWND(), caller_.hwnd(), kNotifyMessage, &record, TRUE, TRUE, kDevice);
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(Checked(dialog, kCustomRadio));
    return dialog;
  }
  // Runs the custom settings from `dialog`: `act` drives them; tips that
  // open meanwhile are counted and answered (their box ticked when `untick`).
  void RunCustom(HWND dialog, const std::function<void(HWND)>& act) {
    // Must be installed before the click below, which opens the modal dialog. A tip that opens
    // while `act` is still working comes through this same responder, so the caption tells the two
    // kinds apart.
    Answer([&](HWND hwnd, const std::string& caption) {
      if (caption == "Did You Know") {
        ++tips_;
        tip_pictures_.push_back(hwnd);
        if (tip_png_) {
          Picture(hwnd, "TIP_600.PNG", false);
          tip_png_ = false;
        }
        // One click toggles the box and OK hands its state back; in the 600 dpi test this turns
        // no600Tip from 0 to 1.
        if (untick_tips_) lumaro::dialog::ClickDlgItem(hwnd, kInfoBox);
        lumaro::dialog::ClickDlgItem(hwnd, IDOK);
        return;
      }
      ASSERT_EQ(caption, "Custom Scan Settings");
      act(hwnd);
    });
    lumaro::dialog::ClickDlgItem(dialog, kCustomButton);
  }
  ScanUIParameters Choice(HWND dialog) {
    caller_.heard.clear();
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
    Pump();
    ScanUIParameters out{};
    // Without a notice the zeroed record comes back, which reads as black and white at 75 dpi, so
    // a test needs to expect some value other than 0 as well.
    if (caller_.heard.empty()) return out;
    GetScanParams(reinterpret_cast<ScanDialogObject>(caller_.heard.back().second), &out);
    return out;
  }
  static std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : "|") + e;
    return s;
  }
  int tips_ = 0;
  bool untick_tips_ = false;
  bool tip_png_ = false;
  std::vector<HWND> tip_pictures_;
};

// An entry's position in this full list is the record's resolution value: 0 is 75 dpi, 2 is 150, 5
// is 600.
constexpr char kAllResolutions[] =
    "75 x 75|100 x 100|150 x 150|200 x 200|300 x 300|600 x 600 (enhanced)|1200 x 1200 (enhanced)";

// The saved record asks for low compression (2) and photo cropping (0), but image type 0 overrules
// both. Resolution 3 is 200 dpi: position 1 in the shortened list, yet still 3 in the record after
// start, so position and value differ by two here.
TEST_F(CustomSettingsTest, BlackAndWhiteOpensWithoutCompressionOrCropAndFrom150Dpi) {
  HWND dialog = OpenCustom({0, 2, 0, 3, 3, 2, 0, 0, 0, 0, 0, 0});
  RunCustom(dialog, [&](HWND custom) {
    EXPECT_EQ(Selected(custom, kImageTypeList), "Black & White");
    EXPECT_EQ(Join(Entries(custom, kResolutionList)),
              "150 x 150|200 x 200|300 x 300|600 x 600 (enhanced)|1200 x 1200 (enhanced)");
    EXPECT_EQ(Selected(custom, kResolutionList), "200 x 200");
    for (int id : {kHighRadio, kMediumRadio, kLowRadio}) {
      EXPECT_FALSE(Checked(custom, id)) << id;
      EXPECT_FALSE(Enabled(custom, id)) << id;
    }
    EXPECT_FALSE(Enabled(custom, kCropPhotoRadio));
    EXPECT_TRUE(Checked(custom, kNoCropRadio)) << "black and white is not cropped";
    Picture(custom, "CUSTOM_BW.PNG");
    lumaro::dialog::ClickDlgItem(custom, IDOK);
  });
  ScanUIParameters p = Choice(dialog);
  EXPECT_EQ(p.imageType, 0);
  EXPECT_EQ(p.resolution, 3);
  EXPECT_EQ(p.crop, 2);
  DestroyWindow(dialog);
}

TEST_F(CustomSettingsTest, BlackAndWhiteDropsTheLowResolutionsAndColourPutsThemBack) {
  HWND dialog = OpenCustom({0, 2, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0});
  RunCustom(dialog, [&](HWND custom) {
    EXPECT_EQ(Join(Entries(custom, kResolutionList)), kAllResolutions);
    EXPECT_EQ(Selected(custom, kResolutionList), "100 x 100");
    EXPECT_TRUE(Checked(custom, kHighRadio));
    EXPECT_TRUE(Checked(custom, kCropPhotoRadio));
    Picture(custom, "CUSTOM_COLOUR.PNG");
    // The black and white list has no 100 x 100, so the selection moves up to the lowest entry
    // left.
    Choose(custom, kImageTypeList, "Black & White");
    EXPECT_EQ(Selected(custom, kResolutionList), "150 x 150");
    EXPECT_FALSE(Checked(custom, kHighRadio)) << "no compression for black and white";
    EXPECT_TRUE(Checked(custom, kNoCropRadio));
    Choose(custom, kImageTypeList, "Color");
    EXPECT_EQ(Join(Entries(custom, kResolutionList)), kAllResolutions);
    // The full list returns but the earlier 100 x 100 does not, which is why start reports 2 and
    // not the 1 it opened with.
    EXPECT_EQ(Selected(custom, kResolutionList), "150 x 150") << "150 kept";
    EXPECT_TRUE(Checked(custom, kHighRadio)) << "the compression comes back";
    EXPECT_TRUE(Enabled(custom, kCropPhotoRadio));
    lumaro::dialog::ClickDlgItem(custom, IDOK);
  });
  ScanUIParameters p = Choice(dialog);
  EXPECT_EQ(p.resolution, 2);
  EXPECT_EQ(p.imageType, 2);
  EXPECT_EQ(p.compression, 0);
  DestroyWindow(dialog);
}

TEST_F(CustomSettingsTest, The600DpiTipShowsOnceAndItsBoxSwitchesItOffForGood) {
  HWND dialog = OpenCustom({0, 2, 2, 2, 3, 1, 0, 0, 0, 0, 0, 0});
  untick_tips_ = true;
  tip_png_ = true;
  RunCustom(dialog, [&](HWND custom) {
    // Choose steps down from the top with the arrow keys and stops at 600, so 1200 is not passed
    // on the way and cannot add a tip of its own.
    Choose(custom, kResolutionList, "600 x 600 (enhanced)");
    EXPECT_EQ(tips_, 1);
    EXPECT_FALSE(Enabled(custom, kCropPhotoRadio)) << "the enhanced resolutions are not cropped";
    EXPECT_TRUE(Checked(custom, kNoCropRadio));
    Choose(custom, kResolutionList, "300 x 300");
    Choose(custom, kResolutionList, "600 x 600 (enhanced)");
    EXPECT_EQ(tips_, 1) << "not again in this dialog";
    lumaro::dialog::ClickDlgItem(custom, IDOK);
  });
  // A second custom settings dialog shows that the box's answer outlives the first. It opens on
  // 600, so the test has to leave that entry and come back to it.
  RunCustom(dialog, [&](HWND custom) {
    Choose(custom, kResolutionList, "300 x 300");
    Choose(custom, kResolutionList, "600 x 600 (enhanced)");
    lumaro::dialog::ClickDlgItem(custom, IDCANCEL);
  });
  EXPECT_EQ(tips_, 1) << "nor the next time";
  ScanUIParameters p = Choice(dialog);
  EXPECT_EQ(p.no600Tip, 1);
  EXPECT_EQ(p.resolution, 5);
  EXPECT_EQ(p.crop, 2);
  DestroyWindow(dialog);
}

TEST_F(CustomSettingsTest, TheTwainDialogsListEndsAt300Dpi) {
  HWND dialog = OpenCustom({0, 2, 2, 2, 3, 1, 0, 0, 0, 0, 0, 2}, true);
  Picture(dialog, "TWAIN.PNG");
  RunCustom(dialog, [&](HWND custom) {
    EXPECT_EQ(Join(Entries(custom, kResolutionList)), "75 x 75|100 x 100|150 x 150|200 x 200|300 x 300");
    lumaro::dialog::ClickDlgItem(custom, IDOK);
  });
  DestroyWindow(dialog);
}

TEST_F(CustomSettingsTest, TheSliderTakesTheFocusAfterTheImageTypeList) {
  HWND dialog = OpenCustom({0, 1, 2, 2, 3, 1, 0, 0, 0, 0, 0, 2});
  RunCustom(dialog, [&](HWND custom) {
    HWND slider = GetDlgItem(custom, kBrightnessSlider);
    // The thumb starts at the record's brightness, 1, and each Right key adds one step, so two
    // presses give the 3 expected after start.
    EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 1);
    SetFocus(GetDlgItem(custom, kImageTypeList));
    lumaro::dialog::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), slider);
    lumaro::dialog::PressKey(VK_RIGHT);
    lumaro::dialog::PressKey(VK_RIGHT);
    lumaro::dialog::ClickDlgItem(custom, IDOK);
  });
  EXPECT_EQ(Choice(dialog).brightness, 3);
  DestroyWindow(dialog);
}

class GreyCustomSettingsTest : public CustomSettingsTest {
 protected:
  void SetUp() override {
    // Has to be set before the base SetUp, which writes the product INI from it: ScanBitDepth=1,8
    // instead of 1,8,24.
    colour_ = false;
    CustomSettingsTest::SetUp();
  }
};

TEST_F(GreyCustomSettingsTest, WithoutColourTheListStartsAt150AndCountsFrom75) {
  HWND dialog = OpenCustom({0, 2, 1, 2, 3, 1, 0, 0, 0, 0, 0, 2});
  RunCustom(dialog, [&](HWND custom) {
    EXPECT_EQ(Join(Entries(custom, kImageTypeList)), "Black & White|Grayscale");
    EXPECT_EQ(Join(Entries(custom, kResolutionList)), "150 x 150|200 x 200|300 x 300|600 x 600 (enhanced)");
    Choose(custom, kImageTypeList, "Black & White");
    EXPECT_EQ(Join(Entries(custom, kResolutionList)), "150 x 150|200 x 200|300 x 300|600 x 600 (enhanced)");
    Choose(custom, kResolutionList, "600 x 600 (enhanced)");
    Choose(custom, kImageTypeList, "Grayscale");
    // 150 is position 0 in this list but 2 in the record, so the expected 2 shows that the
    // position is shifted when stored.
    Choose(custom, kResolutionList, "150 x 150");
    lumaro::dialog::ClickDlgItem(custom, IDOK);
  });
  EXPECT_EQ(tips_, 0) << "no tips without colour";
  EXPECT_EQ(Choice(dialog).resolution, 2);
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace scanface::test
