// The decimal value dialog (its own range, hundredths from the float) and
// Number of Colors (depth buttons, the dithering group, the flags).
#include <string>

#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/float_value_dlg.h"
#include "viewer/docscope/dialogs/number_of_colors_dlg.h"
#include "viewer/docscope/tests/decimal_setups.h"
#include "viewer/docscope/tests/dialogs_fixture.h"

namespace docscope_test {
namespace {

using namespace docscope::dlg;
using lumaro::dialog::ClickDlgItem;

class DecimalAndColorsTest : public DialogsTest {};

// OK with a typed value: accepted, or refused with the range message and
// the dialog left open (then cancelled).
TEST_F(DecimalAndColorsTest, TheDecimalDialogTakesOnlyValuesInItsOwnRange) {
  struct Case {
    const char* what;
    void (*configure)(CFloatValueDlg&);
    const char* typed;  // null: OK on what the dialog opened with
    bool accepted;
    float value;
  };
  const Case cases[] = {
      {"gamma as it opens (0.00)", SetUpGamma, nullptr, false, 0},
      {"gamma 5.5, past its maximum", SetUpGamma, "5.5", false, 0},
      {"gamma 2.2", SetUpGamma, "2.2", true, 2.2f},
      {"gamma at its minimum", SetUpGamma, "0.01", true, 0.01f},
      {"gamma at its maximum", SetUpGamma, "4.99", true, 4.99f},
      {"gamma 1e999", SetUpGamma, "1e999", false, 0},
      {"gamma nan", SetUpGamma, "nan", false, 0},
      {"gamma in words", SetUpGamma, "two", false, 0},
      {"shear 300", SetUpShear, "300", false, 0},
      {"shear -45", SetUpShear, "-45", true, -45.0f},
  };
  for (const Case& c : cases) {
    CFloatValueDlg d;
    c.configure(d);
    std::size_t before = MessageTexts().size();
    bool open_after_ok = false;
    INT_PTR result = Run(d, [&](HWND dlg) {
      if (c.typed) SetDlgItemText(dlg, kValueEdit, c.typed);
      ClickDlgItem(dlg, IDOK);
      open_after_ok = IsWindowVisible(dlg) != FALSE;
      if (open_after_ok) ClickDlgItem(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.what;
    EXPECT_EQ(open_after_ok, !c.accepted) << c.what;
    EXPECT_EQ(MessageTexts().size() - before, c.accepted ? 0u : 1u) << c.what;
    if (c.accepted) {
      EXPECT_EQ(d.m_fValue, c.value) << c.what;
    }
  }
  EXPECT_EQ(MessageTexts().front(), "Please enter a number between 0.01 and 4.99.");
}

TEST_F(DecimalAndColorsTest, ATypedDecimalMovesTheThumbOnlyWithinTheRange) {
  CFloatValueDlg d;
  SetUpGamma(d);
  std::string seen;
  Run(d, [&](HWND dlg) {
    HWND bar = GetDlgItem(dlg, kValueBar);
    for (const char* typed : {"0.29", "5.5", "2.2", "1.0000000000000000000000000000005"}) {
      SetDlgItemText(dlg, kValueEdit, typed);
      seen += std::to_string(GetScrollPos(bar, SB_CTL)) + " ";
    }
    ClickDlgItem(dlg, IDCANCEL);
  });
  // 0.29 is 29 hundredths on the thumb, not trunc(28.999999); a text past
  // 31 characters is read by its first 31.
  EXPECT_EQ(seen, "29 29 220 100 ");
}

TEST_F(DecimalAndColorsTest, HundredthsFromAFloatAreExact) {
  struct Case {
    float value;
    int hundredths;
  };
  const Case cases[] = {{0.29f, 29}, {2.2f, 220}, {4.99f, 499}, {0.01f, 1}, {-44.99f, -4499},
                        {0.289f, 28}, {1.005f, 100}, {0.0f, 0},  {45.0f, 4500}};
  for (const Case& c : cases) EXPECT_EQ(ScaledTrunc(c.value, 100.0f), c.hundredths) << c.value;
}

TEST_F(DecimalAndColorsTest, ShearsLineStepsGoByAWholeDegreeAndShowTwoDecimals) {
  CFloatValueDlg d;
  SetUpShear(d);
  std::string seen;
  Run(d, [&](HWND dlg) {
    HWND bar = GetDlgItem(dlg, kValueBar);
    SetFocus(bar);
    lumaro::dialog::PressKey(VK_RIGHT);
    seen = ItemText(dlg, kValueEdit) + " " + std::to_string(GetScrollPos(bar, SB_CTL));
    lumaro::dialog::PressKey(VK_HOME);
    seen += " " + ItemText(dlg, kValueEdit);
    ClickDlgItem(dlg, kCheckBox);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(seen, "1.00 100 -45.00");
  EXPECT_EQ(d.m_fValue, -45.0f);
  EXPECT_EQ(d.m_nCheck, 0);
}

struct ColorsSeen {
  bool depth[6];
  bool photos, none, graphics;
  bool dithering_enabled;
};

ColorsSeen ReadColors(HWND dlg) {
  ColorsSeen s{};
  const int depths[] = {kDepth1, kDepth4, kDepth8, kDepth16, kDepth24, kDepth32};
  for (int i = 0; i < 6; ++i) s.depth[i] = DialogsTest::Checked(dlg, depths[i]);
  s.none = DialogsTest::Checked(dlg, kDitherNone);
  s.photos = DialogsTest::Checked(dlg, kDitherPhotos);
  s.graphics = DialogsTest::Checked(dlg, kDitherGraphics);
  s.dithering_enabled = IsWindowEnabled(GetDlgItem(dlg, kDitherPhotos)) && IsWindowEnabled(GetDlgItem(dlg, kDitherNone)) &&
                        IsWindowEnabled(GetDlgItem(dlg, kDitherGraphics)) && IsWindowEnabled(GetDlgItem(dlg, kComboLabel));
  return s;
}

TEST_F(DecimalAndColorsTest, NumberOfColorsOnATrueColourPageOffersDitheringOnlyAtEightBitsOrFewer) {
  CNumberOfColorsDlg d;
  d.m_nBitsPerPixel = 24;
  ColorsSeen opening{}, at_256{};
  Run(d, [&](HWND dlg) {
    opening = ReadColors(dlg);
    WritePicture(dlg, "COLORS.PNG");
    ClickDlgItem(dlg, kDepth8);
    at_256 = ReadColors(dlg);
    ClickDlgItem(dlg, IDCANCEL);
  });
  EXPECT_TRUE(opening.depth[4]);
  EXPECT_FALSE(opening.depth[0] || opening.depth[1] || opening.depth[2] || opening.depth[3] || opening.depth[5]);
  EXPECT_TRUE(opening.photos);
  EXPECT_FALSE(opening.none || opening.graphics);
  EXPECT_FALSE(opening.dithering_enabled);
  EXPECT_TRUE(at_256.depth[2]);
  EXPECT_TRUE(at_256.dithering_enabled);
  EXPECT_EQ(d.m_nOpeningBitsPerPixel, 24);
}

TEST_F(DecimalAndColorsTest, NumberOfColorsGivesTheDepthAndTheFlags) {
  struct Case {
    const char* what;
    int opening_bits;
    int depth_button;  // 0: none clicked
    int dither_button;
    int bits;
    int flags;
  };
  const Case cases[] = {
      {"256 colours for graphics", 24, kDepth8, kDitherGraphics, 8, 0x70001},
      {"256 colours undithered", 24, kDepth8, kDitherNone, 8, 1},
      {"256 colours for photos", 24, kDepth8, 0, 8, 0x10001},
      {"true colour", 8, kDepth24, 0, 24, 4},
      {"two bits, no button of its own", 2, 0, kDitherNone, 2, 1},
      {"two bits as it opens", 2, 0, 0, 2, 0x10001},
  };
  for (const Case& c : cases) {
    CNumberOfColorsDlg d;
    d.m_nBitsPerPixel = c.opening_bits;
    bool any_depth = true;
    EXPECT_EQ(Run(d,
                  [&](HWND dlg) {
                    ColorsSeen s = ReadColors(dlg);
                    any_depth = s.depth[0] || s.depth[1] || s.depth[2] || s.depth[3] || s.depth[4] || s.depth[5];
                    if (c.depth_button) ClickDlgItem(dlg, c.depth_button);
                    if (c.dither_button) ClickDlgItem(dlg, c.dither_button);
                    ClickDlgItem(dlg, IDOK);
                  }),
              IDOK)
        << c.what;
    if (c.opening_bits == 2) {
      EXPECT_FALSE(any_depth) << c.what;
    }
    EXPECT_EQ(d.m_nBitsPerPixel, c.bits) << c.what;
    EXPECT_EQ(d.m_nFlags, c.flags) << c.what;
  }
}

}  // namespace
}  // namespace docscope_test
