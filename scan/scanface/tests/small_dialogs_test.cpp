// The small modal dialogs' answers: the OCR output format, the word
// processor warning, and the "Did You Know" information dialog.
#include "scan/scanface/scanface_ids.h"
#include "scan/scanface/tests/scanface_fixture.h"

namespace scanface::test {
namespace {

using SmallDialogsTest = ScanFaceTest;

// Opens each small modal dialog with a responder installed beforehand, which clicks or presses
// keys inside it, and compares the value the call returns. OK returns the chosen option, while
// Cancel or Escape returns -1 whatever was selected. For the OCR formats the answer is the radio's
// distance from kFirstFormatRadio, so the fourth radio gives 3, and an untouched dialog gives 0.
TEST_F(SmallDialogsTest, OcrOptionsAnswerTheChosenFormat) {
  struct Case {
    const char* what;
    int radio;  // 0: none clicked
    int button;
    LONG result;
  } cases[] = {
      {"OK untouched", 0, IDOK, 0},
      {"the second Word format", kFirstFormatRadio + 1, IDOK, 1},
      {"WordPerfect", kFirstFormatRadio + 2, IDOK, 2},
      {"HTML", kFirstFormatRadio + 3, IDOK, 3},
      {"none of the above", kFirstFormatRadio + 4, IDOK, 4},
      {"Cancel", kFirstFormatRadio + 3, IDCANCEL, -1},
  };
  for (const Case& c : cases) {
    // Declared outside the responder and empty at first, so the caption check fails if the dialog
    // never opened.
    std::string caption;
    Answer([&](HWND dialog, const std::string& text) {
      caption = text;
      if (c.radio == 0) Picture(dialog, "OCR_OPTIONS.PNG");
      if (c.radio) lumaro::dialog::ClickDlgItem(dialog, c.radio);
      lumaro::dialog::ClickDlgItem(dialog, c.button);
    });
    EXPECT_EQ(DisplayWpOptions(HWND(), kDevice), c.result) << c.what;
    EXPECT_EQ(caption, "QX Lumaro Series 5300 - OCR Options") << c.what;
  }
}

TEST_F(SmallDialogsTest, TheWarningAnswersItsBox) {
  Answer([&](HWND dialog, const std::string&) {
    EXPECT_FALSE(Checked(dialog, kWarningBox)) << "starts unchecked";
    Picture(dialog, "WP_WARNING.PNG");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  EXPECT_EQ(DisplayMSWarning(), 0);
  // Replaces the earlier responder; the box starts unchecked, so a single click makes the answer
  // 1.
  Answer([&](HWND dialog, const std::string&) {
    lumaro::dialog::ClickDlgItem(dialog, kWarningBox);
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  EXPECT_EQ(DisplayMSWarning(), 1);
  Answer([&](HWND, const std::string&) { lumaro::dialog::PressKey(VK_ESCAPE); });
  EXPECT_EQ(DisplayMSWarning(), -1) << "closed without OK";
}

TEST_F(SmallDialogsTest, TheInformationDialogAnswersItsOptionOnOk) {
  int shown = 0;
  // Only counts. Bitmap 0 has to return before any window opens, so the count stays 0.
  Answer([&](HWND, const std::string&) { ++shown; });
  EXPECT_EQ(InfoDotModalDialog(GetModuleHandle(nullptr), 0, 1, 9960, HWND()), -1);
  EXPECT_EQ(shown, 0) << "bitmap 0 shows nothing";
  std::set<int> pictures;
  Answer([&](HWND dialog, const std::string& caption) {
    EXPECT_EQ(caption, "Did You Know");
    EXPECT_TRUE(Checked(dialog, kInfoBox)) << "the option given";
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    pictures = Pictures(dialog, false);
    // The option passed in is 1 and shows as a ticked box; this click clears it, so OK answers 0.
    lumaro::dialog::ClickDlgItem(dialog, kInfoBox);
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  EXPECT_EQ(InfoDotModalDialog(GetModuleHandle(nullptr), kBmpQualityInfo, 1, 9960, HWND()), 0);
  EXPECT_TRUE(pictures.count(kBmpQualityInfo));
  // Here the option starts at 0 and the click ticks it, but Escape discards the change: the answer
  // is -1, neither 0 nor 1.
  Answer([&](HWND dialog, const std::string&) {
    lumaro::dialog::ClickDlgItem(dialog, kInfoBox);
    lumaro::dialog::PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(InfoDotModalDialog(GetModuleHandle(nullptr), kBmpQualityInfo, 0, 9960, HWND()), -1) << "closed without OK";
}

}  // namespace
}  // namespace scanface::test
