// CColorDialog: black at first unless given a colour, the chosen colour read
// back, and the custom colours a person adds kept for the next dialog.
#include <gtest/gtest.h>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"

namespace {

class ColorDialogFramework : public lumaro::test::RootedTest {
 protected:
  // Responders outlive the test that sets them, and some capture its local variables by reference,
  // so they are removed before another test opens a dialog.
  void TearDown() override {
    lumaro::dialog::SetColorDialogResponder(nullptr);
    lumaro::dialog::ClearModalResponder();
  }
};

TEST_F(ColorDialogFramework, TheInitialColourIsShownAndTheChosenOneReadBack) {
  struct Case {
    const char* what;
    COLORREF initial;
    bool rgb_init;
  } cases[] = {{"black: no initial colour flag", RGB(0, 0, 0), false},
               {"a colour: shown at first", RGB(0, 128, 255), true}};
  for (const Case& c : cases) {
    CHOOSECOLOR asked{};
    lumaro::dialog::SetColorDialogResponder([&](const CHOOSECOLOR& cc) {
      // The structure is copied because the checks run after the dialog has closed.
      asked = cc;
      return std::optional<COLORREF>(RGB(7, 8, 9));
    });
    CColorDialog dialog(c.initial);
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
    EXPECT_EQ((asked.Flags & CC_RGBINIT) != 0, c.rgb_init) << c.what;
    EXPECT_EQ(asked.rgbResult, c.initial) << c.what;
    // The same array and not just equal colours: this is how custom colours carry over to the next
    // dialog.
    EXPECT_EQ(asked.lpCustColors, CColorDialog::GetSavedCustomColors()) << c.what;
    EXPECT_EQ(dialog.GetColor(), RGB(7, 8, 9)) << c.what;
  }
  // An empty answer stands for Cancel, which must leave the initial colour in place.
  lumaro::dialog::SetColorDialogResponder([](const CHOOSECOLOR&) { return std::optional<COLORREF>(); });
  CColorDialog cancelled(RGB(1, 2, 3));
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST_F(ColorDialogFramework, ACustomColourAddedInTheWindowIsThereNextTime) {
  lumaro::dialog::SetModalResponder([](HWND d) {
    SetDlgItemText(d, kColorGreenEdit, "99");
    lumaro::dialog::ClickDlgItem(d, kColorAddCustom);
    lumaro::dialog::ClickDlgItem(d, IDOK);
  });
  CColorDialog first;
  ASSERT_EQ(first.DoModal(), IDOK);
  // The dialog started from black and only green was typed, hence (0, 99, 0).
  EXPECT_EQ(first.GetColor(), RGB(0, 99, 0));
  COLORREF seen = 0;
  lumaro::dialog::SetModalResponder([&](HWND d) {
    lumaro::dialog::ClickDlgItem(d, kColorCustomFirst);
    // Read before the click on OK, while the edit fields still exist.
    seen = RGB(GetDlgItemInt(d, kColorRedEdit, nullptr, FALSE), GetDlgItemInt(d, kColorGreenEdit, nullptr, FALSE),
               GetDlgItemInt(d, kColorBlueEdit, nullptr, FALSE));
    lumaro::dialog::ClickDlgItem(d, IDOK);
  });
  // Starting from red makes sure that the green seen comes from the custom colour clicked, not
  // from the initial one.
  CColorDialog second(RGB(255, 0, 0));
  ASSERT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(seen, RGB(0, 99, 0));
  EXPECT_EQ(second.GetColor(), RGB(0, 99, 0));
}

}  // namespace
