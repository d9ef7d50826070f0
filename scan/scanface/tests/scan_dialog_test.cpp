// The scan dialog as a person uses it: each document type's radio gives its
// preset, picture and texts; start and Cancel tell the caller; the suite's
// variant keeps its OCR box off and hides "Slow Scan?" unless asked.
#include "scan/scanface/scan_choice.h"
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/tests/scanface_fixture.h"

#include "foundation/modelbase/modelbase.h"

namespace scanface::test {
namespace {

// Opens the suite's modeless scan dialog, or the modal TWAIN one, on a given record, works its
// buttons, and checks the controls, the close message and the record read back. Start posts code 1
// with a pointer to the dialog's object, which GetScanParams turns into a record; Cancel posts
// code 2 with 0. Neither closes the modeless dialog, so a test can press start repeatedly and has
// to destroy the window itself. Start also writes the device INI, so INI checks come after it.
class ScanDialogTest : public ScanFaceTest {
 protected:
  HWND Open(const ScanUIParameters& record = DefaultRecord()) {
    HWND dialog = DisplayModelessScanUI(HWND(), caller_.hwnd(), kNotifyMessage, &record, TRUE, TRUE, kDevice);
    EXPECT_TRUE(dialog);
    return dialog;
  }
  // The choice the dialog's start would give, read through the object it posts.
  ScanUIParameters Choice(HWND dialog) {
    // Drops notices of earlier presses, so that exactly one is expected and entry 0 belongs to
    // this press.
    caller_.heard.clear();
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
    // The notice is posted, not sent, so it reaches the recording window only when messages are
    // pumped.
    Pump();
    ScanUIParameters out{};
    EXPECT_EQ(caller_.heard.size(), 1u);
    if (caller_.heard.empty()) return out;
    EXPECT_EQ(caller_.heard[0].first, 1u);
    EXPECT_EQ(GetScanParams(reinterpret_cast<ScanDialogObject>(caller_.heard[0].second), &out), 0);
    return out;
  }
};

class GreyDeviceTest : public ScanDialogTest {
 protected:
  void SetUp() override {
    colour_ = false;
    ScanDialogTest::SetUp();
  }
};

// One radio with what the dialog must show and return for it. The numbers are not in the record's
// order: ScanUIParameters starts with ocr, brightness, image type, resolution, so copying a row
// from one to the other mixes up the values.
struct RadioCase {
  const char* what;
  int radio;
  LONG resolution, image_type, compression, brightness, crop;
  int picture;
  const char* size_prefix;  // of the size text ("" for none)
  const char* description_start;
  bool custom_enabled;
};

// Clicks each radio, checks the texts and the custom button, then presses start and compares the
// record. Choice is a protected member that a free function cannot call, so the test passes it in
// as a lambda. Since start is pressed for each case, the last case decides what the device INI
// holds afterwards.
void CheckRadios(ScanDialogTest& t, HWND dialog, const std::vector<RadioCase>& cases,
                 const std::function<ScanUIParameters(HWND)>& choice) {
  for (const RadioCase& c : cases) {
    lumaro::dialog::ClickDlgItem(dialog, c.radio);
    (void)t;
    EXPECT_TRUE(IsDlgButtonChecked(dialog, c.radio) == BST_CHECKED) << c.what;
    char size[256] = "", description[512] = "";
    GetDlgItemText(dialog, kSizeText, size, sizeof size);
    GetDlgItemText(dialog, kDescription, description, sizeof description);
    // rfind with position 0 can match only at the start, so this is a "starts with" test. An empty
    // prefix matches any text, which is why the empty case needs the exact comparison below.
    EXPECT_EQ(std::string(size).rfind(c.size_prefix, 0), 0u) << c.what << ": " << size;
    if (!*c.size_prefix) {
      EXPECT_STREQ(size, "") << c.what;
    }
    EXPECT_EQ(std::string(description).rfind(c.description_start, 0), 0u) << c.what << ": " << description;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kCustomButton)) != FALSE, c.custom_enabled) << c.what;
    ScanUIParameters p = choice(dialog);
    EXPECT_EQ(p.resolution, c.resolution) << c.what;
    EXPECT_EQ(p.imageType, c.image_type) << c.what;
    EXPECT_EQ(p.compression, c.compression) << c.what;
    EXPECT_EQ(p.brightness, c.brightness) << c.what;
    EXPECT_EQ(p.crop, c.crop) << c.what;
  }
}

TEST_F(ScanDialogTest, EachDocumentTypeGivesItsPresetPictureAndTexts) {
  // The custom choice saved: 600 dpi colour, low compression, darker, crop photo.
  ScanUIParameters record{0, 3, 2, 5, 0, 2, 0, 0, 0, 0, 0, 0};
  HWND dialog = Open(record);
  EXPECT_EQ(Text(dialog), "QX Lumaro Series 5300 - Scan Settings");
  EXPECT_TRUE(Checked(dialog, kPhotoRadio)) << "opens on the record's document type";
  // Only the custom row returns the saved values (5, 2, 2, 3, 0); the others return their own
  // presets. Photo stands last because the INI check at the end expects the type of the last
  // start.
  std::vector<RadioCase> cases = {
      {"text", kTextRadio, 4, 0, 1, 2, 2, 3944, "Approximate file size for a 8.5\" x 11\" document is: 1 MB",
       "For scanning pages that contain only text in black && white (bilevel)", false},
      {"mixed", kMixedRadio, 4, 2, 1, 2, 2, 4003, "Approximate file size for a 8.5\" x 11\" document is: 24 MB",
       "For scanning any page with a combination of photos, text, graphics, or fine details. Pages are scanned in "
       "color",
       false},
      {"custom", kCustomRadio, 5, 2, 2, 3, 0, 3946, "",
       "Adjust the settings yourself to capture a photo or page exactly the way you want it.\r\nCurrent settings : "
       "600 x 600 dots per inch, Color, Low Compression. The image will be automatically cropped and straightened.",
       true},
      {"photo", kPhotoRadio, 2, 2, 2, 2, 0, 3950, "Approximate file size for a 4\" x 6\" photo is: 1.5 MB",
       "For scanning color photos", false},
  };
  // The markers are looked up in a pass of their own, which draws the window anew after each
  // click; the second pass then clicks the same radios for texts and values.
  for (const RadioCase& c : cases) {
    lumaro::dialog::ClickDlgItem(dialog, c.radio);
    EXPECT_TRUE(Pictures(dialog).count(c.picture)) << c.what << ": picture " << c.picture;
  }
  CheckRadios(*this, dialog, cases, [this](HWND d) { return Choice(d); });
  EXPECT_TRUE(Pictures(dialog).count(kBmpBanner)) << "the banner";
  EXPECT_EQ(ScanKey("ScanDocType"), "ScanDocTypePhoto") << "start wrote the last type";
  DestroyWindow(dialog);
}

TEST_F(GreyDeviceTest, ADeviceWithoutColourUsesGreyscaleAndItsPicturesAndTexts) {
  HWND dialog = Open();
  // The default record is saved as colour (image type 2), and the custom row expects 1 because
  // this device offers only bit depths 1 and 8.
  std::vector<RadioCase> cases = {
      {"photo", kPhotoRadio, 2, 1, 2, 2, 0, 4035, "Approximate file size for a 4\" x 6\" photo is: 500KB",
       "For scanning photos and pages", false},
      {"mixed", kMixedRadio, 4, 1, 1, 2, 2, 4036, "Approximate file size for a 8.5\" x 11\" document is: 8MB",
       "For scanning any page with a combination of photos, text, graphics, or fine details. Pages are scanned in "
       "grayscale",
       false},
      {"custom: the saved colour becomes grey", kCustomRadio, 2, 1, 1, 2, 2, 4037, "",
       "Adjust the settings yourself", true},
  };
  for (const RadioCase& c : cases) {
    lumaro::dialog::ClickDlgItem(dialog, c.radio);
    EXPECT_TRUE(Pictures(dialog).count(c.picture)) << c.what << ": picture " << c.picture;
  }
  CheckRadios(*this, dialog, cases, [this](HWND d) { return Choice(d); });
  Picture(dialog, "SUITE_GREY_DEVICE.PNG");
  DestroyWindow(dialog);
}

// The record asks for text with OCR on, the one document type for which the field could count. The
// box is off and disabled all the same, so start returns 0 and writes ScanOcrOff.
TEST_F(ScanDialogTest, TheOcrBoxIsOffAndDisabledSoTextWritesOcrOff) {
  ScanUIParameters record = DefaultRecord();
  record.documentType = 1;
  record.ocr = 1;
  HWND dialog = Open(record);
  EXPECT_TRUE(Checked(dialog, kTextRadio));
  EXPECT_FALSE(Checked(dialog, kOcrBox));
  EXPECT_FALSE(Enabled(dialog, kOcrBox));
  ScanUIParameters p = Choice(dialog);
  EXPECT_EQ(p.ocr, 0);
  EXPECT_EQ(p.documentType, 1);
  EXPECT_EQ(ScanKey("ScanDocType"), "ScanDocTypeText");
  EXPECT_EQ(ScanKey("ScanOcr"), "ScanOcrOff");
  DestroyWindow(dialog);
}

TEST_F(ScanDialogTest, CancelTellsTheCallerAndTheDialogStays) {
  HWND dialog = Open();
  lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  Pump();
  ASSERT_EQ(caller_.heard.size(), 1u);
  // Code 2 carries no object pointer, so after Cancel there is no choice for the caller to read.
  EXPECT_EQ(caller_.heard[0], std::make_pair(WPARAM{2}, LPARAM{0}));
  EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
  EXPECT_EQ(ScanKey("ScanDocType"), "<none>") << "Cancel writes nothing";
  DestroyWindow(dialog);
}

TEST_F(ScanDialogTest, SlowScanShowsOnlyWhenTheValueIsTrue) {
  struct Case {
    const char* what;
    const char* value;  // null: missing
    bool shown;
    const char* after;
  } cases[] = {
      {"missing: hidden, FALSE written", nullptr, false, "FALSE"},
      {"FALSE: hidden", "FALSE", false, "FALSE"},
      {"TRUE: shown", "TRUE", true, "TRUE"},
  };
  for (const Case& c : cases) {
    // Set before the dialog opens, since opening is what reads the value and fills in FALSE when
    // it is missing. Each round sets it again because the round before left a value behind.
    SetRegString(kRegModelEnv, 0, "SlowScan", c.value);
    HWND dialog = Open();
    EXPECT_EQ(Visible(dialog, kSlowScanButton), c.shown) << c.what;
    EXPECT_EQ(Visible(dialog, kSlowScanText), c.shown) << c.what;
    char value[16] = "";
    GetRegString(kRegModelEnv, 0, "SlowScan", value, sizeof value);
    EXPECT_STREQ(value, c.after) << c.what;
    if (c.shown) Picture(dialog, "SUITE_PHOTO.PNG");
    DestroyWindow(dialog);
  }
}

TEST_F(ScanDialogTest, WhatIsOcrShowsItsPictureAndKeepsTheOptionOnOk) {
  HWND dialog = Open();
  std::set<int> shown;
  Answer([&](HWND info, const std::string& caption) {
    EXPECT_EQ(caption, "Did You Know");
    // Makes the dialog paint itself at once, so the marker can be read from its own painting. This
    // has to happen before OK closes the window.
    InvalidateRect(info, nullptr, TRUE);
    UpdateWindow(info);
    shown = Pictures(info, false);
    Picture(info, "WHAT_IS_OCR.PNG", false);
    lumaro::dialog::ClickDlgItem(info, kInfoBox);
    lumaro::dialog::ClickDlgItem(info, IDOK);
  });
  lumaro::dialog::ClickDlgItem(dialog, kWhatIsOcrButton);
  EXPECT_TRUE(shown.count(kBmpWhatIsOcr));
  EXPECT_EQ(Choice(dialog).noOcrTip, 1);
  DestroyWindow(dialog);
}

// GetScanParams answers -1 for null, for a pointer that is no dialog, and for a dialog already
// destroyed. The last case matters because the pointer travels in a posted message and may be
// handled after the window has gone.
TEST_F(ScanDialogTest, TheChoiceIsReadOnlyThroughALiveDialog) {
  ScanUIParameters out{};
  EXPECT_EQ(GetScanParams(nullptr, &out), -1);
  int not_a_dialog = 0;
  EXPECT_EQ(GetScanParams(&not_a_dialog, &out), -1) << "any other pointer";
  HWND dialog = Open();
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  Pump();
  ASSERT_EQ(caller_.heard.size(), 1u);
  auto object = reinterpret_cast<ScanDialogObject>(caller_.heard[0].second);
  EXPECT_EQ(GetScanParams(object, &out), 0);
  DestroyWindow(dialog);
  EXPECT_EQ(GetScanParams(object, &out), -1) << "its window destroyed while the message waited";
  EXPECT_EQ(GetTwainUIParams(object, &out), -1);
}

TEST_F(ScanDialogTest, TheOcrFieldIsZeroUnlessTheTypeIsText) {
  ScanUIParameters record = DefaultRecord();
  record.ocr = 1;
  HWND dialog = Open(record);
  EXPECT_EQ(Choice(dialog).ocr, 0);
  DestroyWindow(dialog);
}

// Start returns 1 and fills the caller's record; Cancel returns 2 and leaves it alone. The Cancel
// row clicks the mixed radio, whose preset is resolution 4, and still expects the original 2, so a
// record written too early would show. A null record gives -1.
TEST_F(ScanDialogTest, TheModalTwainDialogAnswersItsButtonAndFillsTheRecordOnStart) {
  struct Case {
    const char* what;
    int radio, button;
    LONG result, resolution, document_type;
  } cases[] = {
      {"start on text", kTextRadio, IDOK, 1, 4, 1},
      {"Cancel leaves the record", kMixedRadio, IDCANCEL, 2, 2, 0},
  };
  for (const Case& c : cases) {
    ScanUIParameters record = DefaultRecord();
    record.ocr = 1;
    // Starts as true so that the check below also fails if no dialog ever opened to be asked.
    bool has_ocr_box = true;
    Answer([&](HWND dialog, const std::string&) {
      has_ocr_box = GetDlgItem(dialog, kOcrBox) != HWND();
      lumaro::dialog::ClickDlgItem(dialog, c.radio);
      lumaro::dialog::ClickDlgItem(dialog, c.button);
    });
    EXPECT_EQ(DisplayModalTwainUI(HWND(), &record, TRUE, kDevice), c.result) << c.what;
    EXPECT_FALSE(has_ocr_box) << c.what << ": the TWAIN dialog has no OCR box";
    EXPECT_EQ(record.resolution, c.resolution) << c.what;
    EXPECT_EQ(record.documentType, c.document_type) << c.what;
    EXPECT_EQ(record.ocr, c.result == 1 ? 0 : 1) << c.what << ": field 0 is always 0 on start";
  }
  // A posted notice would arrive only now, so the empty check means something only after pumping.
  Pump();
  EXPECT_TRUE(caller_.heard.empty()) << "a modal dialog posts nothing";
  EXPECT_EQ(ScanKey("ScanDocType"), "<none>") << "nor writes the device INI";
  EXPECT_EQ(DisplayModalTwainUI(HWND(), nullptr, TRUE, kDevice), -1);
}

}  // namespace
}  // namespace scanface::test
