// The colour dialog: a responder's answer in the record, and without one the
// dialog's window played as a person plays it (a swatch clicked, values
// typed, a colour added to the custom ones, Cancel), with its picture.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/testing/test_root.h"

namespace {

using lumaro::dialog::ClickDlgItem;

// Drives ChooseColor in two ways: a colour responder answers in place of the window, or a modal
// responder works the real window by clicks and typed values. Play installs the actions and
// ChooseColor runs them before it returns, so Play has to come first. The results are then read
// from the record, from custom_ and from shown_. Responders are set outside the fixture object, so
// TearDown removes both kinds to keep them out of the next test.
class ColorDialogTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override {
    lumaro::dialog::SetColorDialogResponder(nullptr);
    lumaro::dialog::ClearModalResponder();
  }
  // Every call whitens custom_ again, so results there must be checked before the next record is
  // made. The record points into the fixture and must not outlive it.
  CHOOSECOLOR Record(DWORD flags = 0, COLORREF initial = 0) {
    custom_.fill(RGB(255, 255, 255));
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.rgbResult = initial;
    cc.lpCustColors = custom_.data();
    cc.Flags = flags;
    return cc;
  }
  // Plays the window with `act`; the window's values as the person saw them
  // when `act` began are in `shown`.
  void Play(std::function<void(HWND)> act) {
    // act is captured by value because the responder runs only after Play has returned.
    lumaro::dialog::SetModalResponder([this, act](HWND dialog) {
      // Relies on the red, green and blue edits having consecutive ids. Read before act, so that
      // the test's own input does not count as what was shown.
      for (int i = 0; i < 3; ++i) shown_[static_cast<size_t>(i)] = GetDlgItemInt(dialog, kColorRedEdit + i, nullptr, FALSE);
      act(dialog);
    });
  }
  static void Type(HWND dialog, int id, const char* text) { SetDlgItemText(dialog, id, text); }

  std::array<COLORREF, kCustomColorCount> custom_{};
  std::array<UINT, 3> shown_{};
};

TEST_F(ColorDialogTest, TheRespondersColourComesBackAndCancelLeavesTheRecord) {
  CHOOSECOLOR asked{};
  lumaro::dialog::SetColorDialogResponder([&](const CHOOSECOLOR& cc) {
    asked = cc;
    // A value stands for OK with that colour, an empty optional for Cancel.
    return std::optional<COLORREF>(RGB(10, 20, 30));
  });
  CHOOSECOLOR cc = Record(CC_RGBINIT, RGB(1, 2, 3));
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
  EXPECT_EQ(asked.rgbResult, RGB(1, 2, 3)) << "the responder sees the colour shown at first";

  lumaro::dialog::SetColorDialogResponder([](const CHOOSECOLOR&) { return std::optional<COLORREF>(); });
  // A fresh value, so that a record left alone can be told from one still holding the first
  // answer.
  cc.rgbResult = RGB(4, 5, 6);
  EXPECT_FALSE(ChooseColor(&cc));
  // Zero tells a cancelled dialog from a refused record, as both make ChooseColor return FALSE.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(cc.rgbResult, RGB(4, 5, 6));
}

// Each case spoils one field of an otherwise good record, and both are reported with the same
// error code.
TEST_F(ColorDialogTest, ABadRecordIsRefused) {
  struct Case {
    const char* what;
    DWORD size;
    bool custom;
  } cases[] = {{"a record of another size", sizeof(CHOOSECOLOR) - 4, true},
               {"no custom colours", sizeof(CHOOSECOLOR), false}};
  for (const Case& c : cases) {
    CHOOSECOLOR cc = Record();
    cc.lStructSize = c.size;
    if (!c.custom) cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColor(&cc)) << c.what;
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE) << c.what;
  }
}

TEST_F(ColorDialogTest, TheWindowChoosesWhatThePersonPicks) {
  struct Case {
    const char* what;
    DWORD flags;
    // Goes into rgbResult whether or not the flag is set: the first case passes 9, 9, 9 without
    // CC_RGBINIT and must open on 0, 0, 0.
    COLORREF initial;
    std::function<void(HWND)> act;
    std::array<UINT, 3> shown;  // red, green, blue as the window opened
    bool chosen;
    COLORREF result;
  } cases[] = {
      {"black at first without CC_RGBINIT; a basic swatch clicked", 0, RGB(9, 9, 9),
       [](HWND d) {
         // Swatches count from zero, eight to a row: 16 / 8 = 2 is the third row, and no remainder
         // means its first column.
         ClickDlgItem(d, kColorBasicFirst + 16);  // row 3, first column: the full red
         ClickDlgItem(d, IDOK);
       },
       {0, 0, 0}, true, RGB(255, 0, 0)},
      {"the initial colour shown and kept at OK", CC_RGBINIT, RGB(12, 34, 56),
       [](HWND d) { ClickDlgItem(d, IDOK); }, {12, 34, 56}, true, RGB(12, 34, 56)},
      {"values typed, one above 255 kept to 255", CC_RGBINIT, RGB(0, 0, 0),
       [](HWND d) {
         Type(d, kColorRedEdit, "300");
         Type(d, kColorGreenEdit, "128");
         Type(d, kColorBlueEdit, "7");
         ClickDlgItem(d, IDOK);
       },
       {0, 0, 0}, true, RGB(255, 128, 7)},
      {"the last of the greys is white", 0, 0,
       [](HWND d) {
         // 47 is five full rows and seven more, the last column of the sixth row.
         ClickDlgItem(d, kColorBasicFirst + 47);
         ClickDlgItem(d, IDOK);
       },
       {0, 0, 0}, true, RGB(255, 255, 255)},
      {"Cancel after a pick", CC_RGBINIT, RGB(1, 1, 1),
       [](HWND d) {
         // The pick changes the window only; after Cancel the record must still hold 1, 1, 1.
         ClickDlgItem(d, kColorBasicFirst + 3);
         ClickDlgItem(d, IDCANCEL);
       },
       {1, 1, 1}, false, RGB(1, 1, 1)},
  };
  for (const Case& c : cases) {
    Play(c.act);
    CHOOSECOLOR cc = Record(c.flags, c.initial);
    EXPECT_EQ(ChooseColor(&cc) != FALSE, c.chosen) << c.what;
    EXPECT_EQ(shown_, c.shown) << c.what;
    EXPECT_EQ(cc.rgbResult, c.result) << c.what;
  }
}

TEST_F(ColorDialogTest, AddedCustomColoursReachTheCallerOnlyAtOk) {
  // The same clicks end once in OK and once in Cancel, so a difference in the custom colours can
  // only come from the ending.
  for (bool ok : {true, false}) {
    Play([ok](HWND d) {
      // Green and blue stay 0, because without CC_RGBINIT the window opens on black; the colour
      // added is 20, 0, 0.
      Type(d, kColorRedEdit, "20");
      ClickDlgItem(d, kColorAddCustom);           // the first custom swatch
      ClickDlgItem(d, kColorBasicFirst + 21);     // a basic blue
      ClickDlgItem(d, kColorAddCustom);           // the second
      // Explains the result checked below: without this click the basic blue would still be
      // current at OK.
      ClickDlgItem(d, kColorCustomFirst);         // back to the first: current again
      ClickDlgItem(d, ok ? IDOK : IDCANCEL);
    });
    // Whitens the custom colours for this round, so the Cancel round does not start with those the
    // OK round stored.
    CHOOSECOLOR cc = Record();
    EXPECT_EQ(ChooseColor(&cc) != FALSE, ok);
    const COLORREF first = ok ? RGB(20, 0, 0) : RGB(255, 255, 255);
    const COLORREF second = ok ? lumaro::dialog::BasicColor(21) : RGB(255, 255, 255);
    EXPECT_EQ(custom_[0], first) << (ok ? "OK" : "Cancel");
    EXPECT_EQ(custom_[1], second) << (ok ? "OK" : "Cancel");
    // Two additions fill two swatches; the third must stay as it was.
    EXPECT_EQ(custom_[2], RGB(255, 255, 255));
    if (ok) {
      EXPECT_EQ(cc.rgbResult, RGB(20, 0, 0));
    }
  }
}

TEST_F(ColorDialogTest, TheWindowShowsTheSwatchesAndTheCurrentColour) {
  HWND seen{};
  // Filled inside the responder while the window lives, and compared once it has closed.
  COLORREF preview = 0, swatch = 0;
  Play([&](HWND d) {
    ClickDlgItem(d, kColorBasicFirst + 21);
    // Draws the window first, so that the pixels read below are there.
    lumaro::dialog::RenderWindow(d);
    ASSERT_TRUE(lumaro::dialog::WriteWindowImage(d, "COLOR_DIALOG.PNG"));
    seen = d;
    RECT r{};
    HWND box = GetDlgItem(d, kColorPreview);
    GetClientRect(box, &r);
    HDC dc = GetDC(box);
    // The middle of the box keeps clear of any border.
    preview = GetPixel(dc, r.right / 2, r.bottom / 2);
    ReleaseDC(box, dc);
    HWND red = GetDlgItem(d, kColorBasicFirst + 16);
    GetClientRect(red, &r);
    dc = GetDC(red);
    swatch = GetPixel(dc, r.right / 2, r.bottom / 2);
    ReleaseDC(red, dc);
    ClickDlgItem(d, IDCANCEL);
  });
  CHOOSECOLOR cc = Record();
  EXPECT_FALSE(ChooseColor(&cc));
  // Fails if the responder never got this far, when the colours below would still be their initial
  // zeros.
  EXPECT_TRUE(seen);
  EXPECT_EQ(preview, lumaro::dialog::BasicColor(21));
  EXPECT_EQ(swatch, RGB(255, 0, 0));
}

}  // namespace
