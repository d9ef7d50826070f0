// The adjust dialogs' shared parts: an edit's text read as a value, the
// slider's scroll requests, the preview fitted on its copy and painted
// with the viewer's display settings.
#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/kernel/codepage.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/brightness_contrast_dlg.h"
#include "viewer/docscope/adjust/value_text.h"
#include "viewer/docscope/tests/adjust_test_support.h"

namespace docscope_test {
namespace {

using namespace docscope::adjust;

// Checks how typed text, slider requests and display settings turn into what an adjust dialog
// holds and shows. The scanner is tested alone first, with NoLeadBytes telling it that no byte
// starts a double-byte character. The other tests open the brightness dialog through
// OpenBrightness and compare its members, its edit text and its slider position, or work on its
// preview directly. The rows of a table share one open dialog, so each row sets the state it
// starts from.
bool NoLeadBytes(unsigned char) { return false; }

TEST(ValueTextTest, TheFormAndItsValue) {
  struct Case {
    const char* what;
    std::string text;
    // The digits before a bad character do not count: "12a" gives 0, not 12. In the last row the 5
    // is character 100, one past the part that is read. The lowest int is written as -2147483647 -
    // 1 because 2147483648 does not fit an int.
    int value;
    // Tells a malformed text from an unfinished one: a lone minus and an empty text also give 0
    // but are not broken.
    bool broken;
  } cases[] = {
      {"digits", "42", 42, false},
      {"a letter after digits", "12a", 0, true},
      {"a minus inside", "1-2", 0, true},
      {"a leading plus", "+5", 0, true},
      {"a lone minus", "-", 0, false},
      {"empty", "", 0, false},
      {"blanks, then minus and digits", "  -7", -7, false},
      {"a blank after the digits", "7 ", 0, true},
      {"forty nines saturate high", std::string(40, '9'), 2147483647, false},
      {"forty nines below zero saturate low", "-" + std::string(40, '9'), -2147483647 - 1, false},
      {"only the first 99 characters count", std::string(99, '0') + "5", 0, false},
  };
  for (const Case& c : cases) {
    const ValueText v = ScanValueText(c.text.c_str(), NoLeadBytes);
    EXPECT_EQ(v.value, c.value) << c.what;
    EXPECT_EQ(v.broken, c.broken) << c.what;
  }
}

class AdjustValuesTest : public AdjustTest {
 protected:
  // Adjust Brightness/Contrast open over the pane of a colour page.
  CBrightnessContrastDlg* OpenBrightness() {
    OpenColourPage();
    Command(kCmdAdjustBrightness);
    // Null when no pane or dialog came up, so callers check the pointer before they use it. The
    // cast relies on the command having opened this type of dialog.
    return static_cast<CBrightnessContrastDlg*>(Dialog());
  }
};

TEST_F(AdjustValuesTest, TypedValuesAreScannedClampedAndRewritten) {
  CBrightnessContrastDlg* dialog = OpenBrightness();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    const char* what;
    std::string typed;
    // The text is replaced only when it is broken or out of range: "150" becomes "100", while "-"
    // stays so that a number can still follow it, and "  -7" keeps its blanks.
    std::string shown;
    int value;
  } cases[] = {
      {"a letter", "12a", "0", 0},
      {"past the range", "150", "100", 100},
      {"a lone minus", "-", "-", 0},
      {"blanks and a negative", "  -7", "  -7", -7},
      {"forty nines", std::string(40, '9'), "100", 100},
  };
  for (const Case& c : cases) {
    TypeInto(kIdBrightnessEdit, c.typed);
    EXPECT_EQ(TextOf(kIdBrightnessEdit), c.shown) << c.what;
    EXPECT_EQ(dialog->m_nFirst, c.value) << c.what;
    EXPECT_EQ(SendMessage(Item(kIdBrightnessSlider), TBM_GETPOS, 0, 0), c.value) << c.what;
  }
  // Leaving the edit writes the value back: the lone minus becomes 0.
  TypeInto(kIdBrightnessEdit, "-");
  ::SetFocus(Item(kIdContrastEdit));
  Settle();
  EXPECT_EQ(TextOf(kIdBrightnessEdit), "0");
  // The caret goes to the end of a rewritten text.
  TypeInto(kIdBrightnessEdit, "12a");
  DWORD start = 0, end = 0;
  SendMessage(Item(kIdBrightnessEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The rewritten text is "0", one character long, so a caret at its end stands at 1 with nothing
  // selected.
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 1u);
}

TEST_F(AdjustValuesTest, DoubleByteCharactersAreSkipped) {
  // Set before the viewer opens. In code page 932 the byte 0x82 starts a two-byte character.
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  CBrightnessContrastDlg* dialog = OpenBrightness();
  ASSERT_NE(dialog, nullptr);
  // "12" and a double-byte character (lead 0x82, trail 0xA0).
  ::SetWindowText(Item(kIdBrightnessEdit), "12\x82\xA0");
  Settle();
  // A letter after the digits would have made this 0; a skipped pair leaves the form unbroken, so
  // the text is not rewritten either.
  EXPECT_EQ(dialog->m_nFirst, 12);
  EXPECT_EQ(TextOf(kIdBrightnessEdit), "12\x82\xA0") << "the text is kept";
}

TEST_F(AdjustValuesTest, ScrollRequestsStepTheValue) {
  CBrightnessContrastDlg* dialog = OpenBrightness();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    const char* what;
    int from;
    int code;
    // Matters for the two thumb requests; the other rows pass 0.
    int position;
    // A line is 1 and a page is 10, held within -100 to 100: 95 + 10 = 105 ends at 100.
    int value;
  } cases[] = {
      {"line left", 0, TB_LINEUP, 0, -1},
      {"line right", 0, TB_LINEDOWN, 0, 1},
      {"page left", 0, TB_PAGEUP, 0, -10},
      {"page right", 0, TB_PAGEDOWN, 0, 10},
      {"thumb track at -90 (signed high word)", 0, TB_THUMBTRACK, -90, -90},
      {"thumb position", 0, TB_THUMBPOSITION, 35, 35},
      {"top", 0, TB_TOP, 0, -100},
      {"bottom", 0, TB_BOTTOM, 0, 100},
      {"end track leaves it", 20, TB_ENDTRACK, 0, 20},
      {"line left at the minimum", -100, TB_LINEUP, 0, -100},
      {"page right near the maximum", 95, TB_PAGEDOWN, 0, 100},
  };
  for (const Case& c : cases) {
    ::SetWindowText(Item(kIdBrightnessEdit), std::to_string(c.from).c_str());
    Settle();
    // The start value goes in through the edit, so a row does not depend on where the row before
    // it ended.
    ASSERT_EQ(dialog->m_nFirst, c.from) << c.what;
    // Read as unsigned, the high word for -90 would be 65446 and the value would end at 100
    // instead.
    Scroll(kIdBrightnessSlider, c.code, c.position);
    EXPECT_EQ(dialog->m_nFirst, c.value) << c.what;
    EXPECT_EQ(TextOf(kIdBrightnessEdit), std::to_string(c.value)) << c.what;
    EXPECT_EQ(SendMessage(Item(kIdBrightnessSlider), TBM_GETPOS, 0, 0), c.value) << c.what;
  }
  // The trackbar's own keys reach the value the same way.
  ::SetFocus(Item(kIdContrastSlider));
  lumaro::dialog::PressKey(VK_END);
  Settle();
  EXPECT_EQ(dialog->m_nSecond, 100);
  EXPECT_EQ(TextOf(kIdContrastEdit), "100");
}

TEST_F(AdjustValuesTest, ThePreviewIsCentredOnItsCopy) {
  struct Case {
    const char* what;
    int width, height;
    // Half of what the layout leaves over. The layout is 100 x 100 and the border 2, so a 60 x 90
    // copy takes 62 x 92: (100 - 62) / 2 = 19 and (100 - 92) / 2 = 4.
    int dx, dy;  // from the layout's top-left
  } cases[] = {{"taller than wide", 60, 90, 19, 4}, {"wider than tall", 90, 60, 4, 19}};
  CPreviewAdjustDlg* dialog = OpenBrightness();
  ASSERT_NE(dialog, nullptr);
  CPreviewStatic& preview = dialog->m_preview;
  for (const Case& c : cases) {
    KitBitmap copy;
    KitInitBitmap(&copy);
    ASSERT_EQ(KitCreateBitmap(&copy, c.width, c.height, 24, kKitTopDown, nullptr, 0), kKitSuccess);
    preview.m_pBitmap = &copy;
    preview.m_rcLayout = CRect(10, 20, 110, 120);
    preview.m_nBorder = 2;
    preview.FitToImage();
    EXPECT_EQ(preview.m_rcCurrent.left, 10 + c.dx) << c.what;
    EXPECT_EQ(preview.m_rcCurrent.top, 20 + c.dy) << c.what;
    // The border is added once to each dimension, not once for each side.
    EXPECT_EQ(preview.m_rcCurrent.Width(), c.width + 2) << c.what;
    EXPECT_EQ(preview.m_rcCurrent.Height(), c.height + 2) << c.what;
    // The preview goes back to the dialog's own bitmap before the copy is freed; otherwise it
    // would keep pointing at a local that ends with this pass of the loop.
    preview.m_pBitmap = &dialog->m_working;
    KitFreeBitmap(&copy);
  }
}

TEST_F(AdjustValuesTest, ThePreviewPaintsWithTheViewerSettings) {
  struct Case {
    const char* what;
    int bitonal, auto_palette, dither;
    // Each setting adds its own flag. Normal scaling and the automatic palette add none, so the
    // last row is left with the dither flag alone.
    std::uint32_t mode;
  } cases[] = {
      {"Gray, Auto", docscope::kBitonalGrey, 1, 0, kKitDisplayScaleToGrey},
      {"Black, Fixed", docscope::kBitonalFavourBlack, 0, 0, kKitDisplayFavourBlack | kKitDisplayFixedPalette},
      {"Normal, Auto, the display flag", docscope::kBitonalNormal, 1, 1, kKitDisplayOrderedDither},
  };
  CPreviewAdjustDlg* dialog = OpenBrightness();
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : cases) {
    App().m_display.bitonal_scaling = c.bitonal;
    App().m_display.auto_palette = c.auto_palette;
    App().m_display.ordered_dither = c.dither;
    // A known mode set just before the paint, to be found again after it. The mode that was there
    // earlier is kept and put back at the end of the row.
    const std::uint32_t before = KitSetDisplayMode(0x200);
    KitRecordCalls(1);
    ::InvalidateRect(dialog->m_preview.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(dialog->m_preview.m_hWnd);
    // UpdateWindow has the window painted before it returns, so the paint is over when recording
    // stops and the mode is compared.
    KitRecordCalls(0);
    EXPECT_EQ(KitGetDisplayMode(), 0x200u) << c.what << ": the mode before is given back";
    EXPECT_EQ(docscope::KitDisplayModeOf(App().m_display), c.mode) << c.what;
    KitSetDisplayMode(before);
  }
}

}  // namespace
}  // namespace docscope_test
