// The image effects' value dialogs as their commands configure them: what
// each shows at opening, and what a person's clicks, drags and typing make
// of the values.
#include <functional>
#include <string>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/float_value_dlg.h"
#include "viewer/docscope/dialogs/list_choice_dlg.h"
#include "viewer/docscope/dialogs/two_value_dlg.h"
#include "viewer/docscope/dialogs/value_dlg.h"
#include "viewer/docscope/tests/decimal_setups.h"
#include "viewer/docscope/tests/dialogs_fixture.h"

namespace docscope_test {
namespace {

using namespace docscope::dlg;
using lumaro::dialog::ClickDlgItem;

// What a value dialog shows.
struct Showing {
  std::string title, label, edit;
  // The scroll bar's own position, compared separately from the edit's text because the two need
  // not be the same number.
  int thumb;
  // Filled even when the combo box is hidden, so a hidden box that still held items would fail the
  // comparison. Its items are joined with a bar after each, the form m_strComboItems takes.
  std::string combo_items;
  bool combo_shown;
  std::string check_text;
  bool check_shown, checked;
};

// Must run while the dialog is open, since all of it comes from live controls. The braces fill
// Showing by position, so a field added to the struct needs its value at the same place here. A
// dialog without a combo or check box gives an empty text for it.
Showing Read(HWND d) {
  HWND bar = GetDlgItem(d, kValueBar);
  return Showing{DialogsTest::Text(d),
                 DialogsTest::ItemText(d, kValueLabel),
                 DialogsTest::ItemText(d, kValueEdit),
                 GetScrollPos(bar, SB_CTL),
                 GetDlgItem(d, kComboBox) ? DialogsTest::ComboItems(d, kComboBox) : "",
                 DialogsTest::Shown(d, kComboBox),
                 GetDlgItem(d, kCheckBox) ? DialogsTest::ItemText(d, kCheckBox) : "",
                 DialogsTest::Shown(d, kCheckBox),
                 DialogsTest::Checked(d, kCheckBox)};
}

// Has to be called before the dialog runs. The page step defaults to 10; a caller passes its own
// where a page click or Page Down moves by another amount, such as 2 for the odd sizes 3 to 11.
void SetValue(CValueDlg& d, const char* title, const char* label, int value, int min, int max, int page = 10) {
  d.m_strTitle = title;
  d.m_strLabel = label;
  d.m_nValue = value;
  d.m_nMin = min;
  d.m_nMax = max;
  d.m_nPageStep = page;
}

// Adds the combo box to a dialog already set up by SetValue. Each item in the string, the last one
// included, must end with a bar, or the last is not listed.
void SetCombo(CValueDlg& d, const char* label, const char* items) {
  d.m_strComboLabel = label;
  d.m_strComboItems = items;
  d.m_bShowCombo = TRUE;
}

// Points of a horizontal scroll bar control: its arrows, the track beside
// the thumb, and the thumb's middle for a given share of the range.
POINT LeftArrow(HWND bar) {
  RECT r{};
  GetClientRect(bar, &r);
  return POINT{2, r.bottom / 2};
}
POINT RightArrow(HWND bar) {
  RECT r{};
  GetClientRect(bar, &r);
  // The rectangle's right edge is exclusive, so right - 3 is two pixels inside the last column and
  // still on the arrow.
  return POINT{r.right - 3, r.bottom / 2};
}
POINT NearRightEnd(HWND bar) {  // on the track just before the right arrow
  RECT r{};
  GetClientRect(bar, &r);
  // The right arrow is taken to be as wide as the bar is high. On a bar of 200 by 16 it begins at
  // column 184, and the point is at 182, the last bit of track before it.
  return POINT{r.right - r.bottom - 2, r.bottom / 2};
}
// The thumb is as wide as the bar is high, between the arrows.
POINT ThumbMiddle(HWND bar) {
  RECT r{};
  GetClientRect(bar, &r);
  int min = 0, max = 0;
  GetScrollRange(bar, SB_CTL, &min, &max);
  // The thumb's free travel: the width less two arrows and the thumb, each as wide as the bar is
  // high. A bar of 200 by 16 leaves 200 - 48 = 152 pixels.
  int free = r.right - 3 * r.bottom;
  // Multiplies before dividing so that the integer division does not lose the share. With 152 free
  // pixels, range 2 to 64 and position 33, the thumb starts at 16 + 31 * 152 / 62 = 92 and its
  // middle is at 100. An empty range would divide by zero, so it counts as the left end.
  int start = r.bottom + (max > min ? (GetScrollPos(bar, SB_CTL) - min) * free / (max - min) : 0);
  return POINT{start + r.bottom / 2, r.bottom / 2};
}

// One configured dialog: what it shows at opening and, where its command
// adds something, a behaviour.
struct Row {
  const char* what;
  // Builds and runs one dialog, calls the given function with its window while it is open, and
  // returns the dialog's result. Keeping the construction inside lets each row use a different
  // dialog class.
  std::function<INT_PTR(DialogsTest&, const std::function<void(HWND)>&)> run;
  Showing expected;
  // The file name for a picture of the open dialog, or null for none.
  const char* picture;
};

class ValueDialogsTest : public DialogsTest {};

TEST_F(ValueDialogsTest, EachCommandsDialogOpensAsItsCommandConfiguresIt) {
  const char* channels = "Master|Red|Green|Blue|";
  const char* directions = "North|North-East|East|South-East|South|South-West|West|North-West|";
  // Makes a run function for the plain CValueDlg. The configure function is captured by value
  // because the returned lambda is called long after this one has returned.
  auto value_row = [](std::function<void(CValueDlg&)> configure) {
    return [configure](DialogsTest&, const std::function<void(HWND)>& act) {
      CValueDlg d;
      configure(d);
      return DialogsTest::Run(d, act);
    };
  };
  const Row rows[] = {
      {"posterize", value_row([](CValueDlg& d) { SetValue(d, "Posterize", "&Levels", 2, 2, 64); }),
       {"Posterize", "&Levels", "2", 2, "", false, "", false, false}, "POSTERIZE.PNG"},
      {"contrast", value_row([](CValueDlg& d) { SetValue(d, "Contrast", "&Change", 0, -100, 100); }),
       {"Contrast", "&Change", "0", 0, "", false, "", false, false}, nullptr},
      {"histogram contrast", value_row([](CValueDlg& d) { SetValue(d, "Histo-Contrast", "&Change", 0, -100, 100); }),
       {"Histo-Contrast", "&Change", "0", 0, "", false, "", false, false}, nullptr},
      {"hue", value_row([](CValueDlg& d) { SetValue(d, "Hue", "&Angle", 0, -359, 359); }),
       {"Hue", "&Angle", "0", 0, "", false, "", false, false}, nullptr},
      {"add noise", value_row([&](CValueDlg& d) {
         SetValue(d, "Add Noise", "&Level", 0, 0, 100);
         SetCombo(d, "&Channel", channels);
       }),
       {"Add Noise", "&Level", "0", 0, channels, true, "", false, false}, "NOISE.PNG"},
      {"average", value_row([](CValueDlg& d) { SetValue(d, "Average", "&Size", 3, 3, 11, 2); }),
       {"Average", "&Size", "3", 3, "", false, "", false, false}, nullptr},
      {"median", value_row([](CValueDlg& d) { SetValue(d, "Median", "&Size", 3, 3, 11, 2); }),
       {"Median", "&Size", "3", 3, "", false, "", false, false}, nullptr},
      {"mosaic", value_row([](CValueDlg& d) { SetValue(d, "Mosaic", "&Size", 2, 2, 64); }),
       {"Mosaic", "&Size", "2", 2, "", false, "", false, false}, nullptr},
      {"emboss", value_row([&](CValueDlg& d) {
         // Opens at 50, away from both ends, so this row shows that the starting value reaches the
         // edit and the thumb and not just the minimum.
         SetValue(d, "Emboss", "&Level", 50, 0, 100);
         SetCombo(d, "&Direction", directions);
       }),
       {"Emboss", "&Level", "50", 50, directions, true, "", false, false}, nullptr},
      {"halftone", value_row([](CValueDlg& d) {
         SetValue(d, "Halftone", "&Angle", 0, -359, 359);
         SetCombo(d, "&Type", "Print|View|");
       }),
       {"Halftone", "&Angle", "0", 0, "Print|View|", true, "", false, false}, nullptr},
      {"sharpen",
       [](DialogsTest&, const std::function<void(HWND)>& act) {
         CSharpenDlg d;
         SetValue(d, "Sharpen", "&Change", 0, -100, 100);
         return DialogsTest::Run(d, act);
       },
       {"Sharpen", "&Change", "0", 0, "", false, "", false, false}, nullptr},
      {"user defined scale",
       [](DialogsTest&, const std::function<void(HWND)>& act) {
         CUserScaleDlg d;
         CString title, label;
         // Title and label come from the string resources here, so the expected "Zoom" and
         // "&Amount" check those strings as well as the dialog.
         title.LoadString(kIdsZoom);
         label.LoadString(kIdsAmount);
         SetValue(d, title, label, 150, 6, 1600, 100);
         return DialogsTest::Run(d, act);
       },
       {"Zoom", "&Amount", "150", 150, "", false, "", false, false}, "ZOOM.PNG"},
      {"gamma",
       [](DialogsTest&, const std::function<void(HWND)>& act) {
         CFloatValueDlg d;
         // The row expects the thumb at 1 while the edit shows 0.00: the bar's whole-number
         // position and the decimal text are told apart.
         SetUpGamma(d);
         return DialogsTest::Run(d, act);
       },
       {"Gamma Correct", "&Value", "0.00", 1, "", false, "", false, false}, "GAMMA.PNG"},
      {"shear",
       [](DialogsTest&, const std::function<void(HWND)>& act) {
         CFloatValueDlg d;
         SetUpShear(d);
         return DialogsTest::Run(d, act);
       },
       {"Shear", "&Angle", "0.00", 0, "", false, "&Horizontal", true, true}, "SHEAR.PNG"},
  };
  for (const Row& row : rows) {
    // Starts empty for each row, so a dialog that never reached the callback fails on its title
    // and cannot pass with the previous row's values.
    Showing got{};
    INT_PTR result = row.run(*this, [&](HWND d) {
      got = Read(d);
      if (row.picture) WritePicture(d, row.picture);
      // Closes the dialog so that the modal run can return; the controls have been read by then
      // and would be gone afterwards.
      ClickDlgItem(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL) << row.what;
    const Showing& e = row.expected;
    EXPECT_EQ(got.title, e.title) << row.what;
    EXPECT_EQ(got.label, e.label) << row.what;
    EXPECT_EQ(got.edit, e.edit) << row.what;
    EXPECT_EQ(got.thumb, e.thumb) << row.what;
    EXPECT_EQ(got.combo_items, e.combo_items) << row.what;
    EXPECT_EQ(got.combo_shown, e.combo_shown) << row.what;
    EXPECT_EQ(got.check_text, e.check_text) << row.what;
    EXPECT_EQ(got.check_shown, e.check_shown) << row.what;
    EXPECT_EQ(got.checked, e.checked) << row.what;
  }
}

// Sharpen and User Defined Scale are the value dialog with context help of
// their own on the edit and the bar.
TEST_F(ValueDialogsTest, SharpenAndZoomHaveTheirOwnContextHelp) {
  // Gives the three classes the same values, so a difference in the links can come only from the
  // class. Each dialog gets F1 on the edit, F1 on the bar and then its Help button.
  auto f1 = [](CValueDlg& d) {
    SetValue(d, "Sharpen", "&Change", 0, -100, 100);
    Run(d, [](HWND dlg) {
      for (int id : {kValueEdit, kValueBar}) {
        SetFocus(GetDlgItem(dlg, id));
        lumaro::dialog::PressKey(VK_F1);
      }
      ClickDlgItem(dlg, kHelpButton);
      ClickDlgItem(dlg, IDCANCEL);
    });
  };
  CSharpenDlg sharpen;
  f1(sharpen);
  CUserScaleDlg zoom;
  f1(zoom);
  CValueDlg plain;
  f1(plain);
  // The links of all three runs in order. Sharpen gives 7346 for the edit and the bar and 7004 for
  // the button, zoom 7348 twice and 7004, and the plain dialog a single 7004: F1 on its edit and
  // bar adds no link.
  EXPECT_EQ(Links(), "7346 7346 7004 7348 7348 7004 7004");
}

TEST_F(ValueDialogsTest, ThePosterizeThumbDraggedRightGivesSixtyFourAndTheArrowStopsThere) {
  CValueDlg d;
  SetValue(d, "Posterize", "&Levels", 2, 2, 64);
  std::string dragged, after_arrow;
  int thumb = 0;
  EXPECT_EQ(Run(d,
                [&](HWND dlg) {
                  HWND bar = GetDlgItem(dlg, kValueBar);
                  RECT r{};
                  GetClientRect(bar, &r);
                  // Lets go 40 pixels beyond the bar's right edge, so the position must be held at
                  // the maximum and not follow the pointer. ThumbMiddle reads the thumb's place at
                  // this moment, so it has to be computed before the drag.
                  lumaro::dialog::Drag(bar, ThumbMiddle(bar), POINT{r.right + 40, r.bottom / 2});
                  dragged = ItemText(dlg, kValueEdit);
                  // One more step to the right from 64 must not give 65.
                  lumaro::dialog::Click(bar, RightArrow(bar));
                  after_arrow = ItemText(dlg, kValueEdit);
                  thumb = GetScrollPos(bar, SB_CTL);
                  ClickDlgItem(dlg, IDOK);
                }),
            IDOK);
  EXPECT_EQ(dragged, "64");
  EXPECT_EQ(after_arrow, "64");
  EXPECT_EQ(thumb, 64);
  EXPECT_EQ(d.m_nValue, 64);
}

TEST_F(ValueDialogsTest, AverageAndMedianGoByTwoOnPageClicks) {
  for (const char* title : {"Average", "Median"}) {
    CValueDlg d;
    SetValue(d, title, "&Size", 3, 3, 11, 2);
    std::string seen;
    Run(d, [&](HWND dlg) {
      HWND bar = GetDlgItem(dlg, kValueBar);
      seen = ItemText(dlg, kValueEdit);
      // Four clicks of 2 take 3 to 11 by way of 5, 7 and 9; the fifth shows that it goes no
      // further. With the thumb at the right end the clicked point lies on the thumb itself, not
      // on the track.
      for (int i = 0; i < 5; ++i) {
        lumaro::dialog::Click(bar, NearRightEnd(bar));
        seen += " " + ItemText(dlg, kValueEdit);
      }
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(seen, "3 5 7 9 11 11") << title;
    EXPECT_EQ(d.m_nValue, 11) << title;
  }
}

TEST_F(ValueDialogsTest, ArrowKeysOnTheFocusedBarStepAndHomeAndEndGoToTheEnds) {
  CValueDlg d;
  SetValue(d, "Hue", "&Angle", 0, -359, 359);
  std::string seen;
  Run(d, [&](HWND dlg) {
    // Key presses go to the window with the focus, so the bar needs it before the first one.
    SetFocus(GetDlgItem(dlg, kValueBar));
    for (int key : {VK_RIGHT, VK_LEFT, VK_LEFT, VK_END, VK_HOME, VK_NEXT}) {
      lumaro::dialog::PressKey(key);
      seen += ItemText(dlg, kValueEdit) + " ";
    }
    ClickDlgItem(dlg, IDCANCEL);
  });
  // Right and Left step by 1 (1, 0, -1), End and Home give the range's ends, and Page Down adds
  // the default page step of 10: -359 + 10 = -349.
  EXPECT_EQ(seen, "1 0 -1 359 -359 -349 ");
}

TEST_F(ValueDialogsTest, ANegativeThumbPositionIsReadAsSigned) {
  CValueDlg d;
  SetValue(d, "Halftone", "&Angle", 0, -359, 359);
  SetCombo(d, "&Type", "Print|View|");
  std::string from_bar, dragged;
  Run(d, [&](HWND dlg) {
    HWND bar = GetDlgItem(dlg, kValueBar);
    // The position as the bar reports it: the low 16 bits of -90.
    SendMessage(dlg, WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(-90)), bar.Value());
    // The message carries the position in a 16-bit word, where -90 is 0xFFA6. Read as unsigned
    // that is 65446, far past the maximum of 359, so the sign has to be restored before the range
    // is applied.
    from_bar = ItemText(dlg, kValueEdit);
    // Dragged to 40 pixels left of the bar, which must stop at the minimum. The start point is
    // worked out from the thumb's current place, after the message above.
    lumaro::dialog::Drag(bar, ThumbMiddle(bar), POINT{-40, 5});
    dragged = ItemText(dlg, kValueEdit);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(from_bar, "-90");
  EXPECT_EQ(dragged, "-359");
  EXPECT_EQ(d.m_nValue, -359);
}

TEST_F(ValueDialogsTest, AddNoiseKeepsTheChosenChannel) {
  CValueDlg d;
  SetValue(d, "Add Noise", "&Level", 0, 0, 100);
  SetCombo(d, "&Channel", "Master|Red|Green|Blue|");
  std::string label;
  Run(d, [&](HWND dlg) {
    label = ItemText(dlg, kComboLabel);
    HWND combo = GetDlgItem(dlg, kComboBox);
    SetFocus(combo);
    // Two presses go from the first item, Master, past Red to Green, index 2. OK is what hands the
    // index back to the member checked below.
    lumaro::dialog::PressKey(VK_DOWN);
    lumaro::dialog::PressKey(VK_DOWN);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(label, "&Channel");
  EXPECT_EQ(d.m_nComboSel, 2);
}

TEST_F(ValueDialogsTest, IntensityDetectsBarsStartAtBothEndsAndMoveApart) {
  // Both values share one range, 0 to 255, but each has its own label, edit and bar.
  CTwoValueDlg d;
  d.m_strTitle = "Intensity Detect";
  d.m_strLabel1 = "&Min";
  d.m_strLabel2 = "&Max";
  d.m_nMin = 0;
  d.m_nMax = 255;
  d.m_nValue1 = 0;
  d.m_nValue2 = 255;
  // Begins outside the range, so a position that was never read cannot pass for the expected 0.
  int thumb1 = -1, thumb2 = -1;
  std::string labels;
  Run(d, [&](HWND dlg) {
    WritePicture(dlg, "INTENSITY.PNG");
    thumb1 = GetScrollPos(GetDlgItem(dlg, kValueBar), SB_CTL);
    thumb2 = GetScrollPos(GetDlgItem(dlg, kSecondBar), SB_CTL);
    // The second value's label sits in the control with the combo label's id, which is why
    // kComboLabel is read for "&Max".
    labels = ItemText(dlg, kValueLabel) + " " + ItemText(dlg, kComboLabel) + " " + ItemText(dlg, kValueEdit) + " " +
             ItemText(dlg, kSecondEdit);
    HWND bar1 = GetDlgItem(dlg, kValueBar), bar2 = GetDlgItem(dlg, kSecondBar);
    // One step right takes the first value from 0 to 1, and two steps left take the second from
    // 255 to 253. The uneven counts would show up bars whose messages reach the wrong value.
    lumaro::dialog::Click(bar1, RightArrow(bar1));
    lumaro::dialog::Click(bar2, LeftArrow(bar2));
    lumaro::dialog::Click(bar2, LeftArrow(bar2));
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(thumb1, 0);
  EXPECT_EQ(thumb2, 255);
  EXPECT_EQ(labels, "&Min &Max 0 255");
  EXPECT_EQ(d.m_nValue1, 1);
  EXPECT_EQ(d.m_nValue2, 253);
}

// An edit outside the range, or no number at all, leaves the thumb where it
// was, and OK tells the range and stays open.
TEST_F(ValueDialogsTest, TextOutsideTheRangeKeepsTheThumbAndOkStaysOpen) {
  struct Case {
    const char* what;
    const char* typed;
    int messages;
  };
  const Case cases[] = {
      {"past the maximum", "100", 1}, {"below the minimum", "1", 1}, {"letters after digits", "12a", 1},
      {"empty", "", 1},               {"a lone minus", "-", 1},      {"past 32 bits", "99999999999", 1},
  };
  for (const Case& c : cases) {
    CValueDlg d;
    // Opens at 10, inside the range and different from each typed text, so a thumb that followed
    // any of them would no longer be at 10.
    SetValue(d, "Posterize", "&Levels", 10, 2, 64);
    int thumb = 0;
    bool open_after_ok = false;
    // The messages add up over the cases, so each case counts only those added since this point.
    std::size_t before = MessageTexts().size();
    INT_PTR result = Run(d, [&](HWND dlg) {
      // Setting the text notifies the dialog as typing does, so the thumb is read straight after
      // it and before OK. For "12a" it must not move to 12, although the leading digits are within
      // the range.
      SetDlgItemText(dlg, kValueEdit, c.typed);
      thumb = GetScrollPos(GetDlgItem(dlg, kValueBar), SB_CTL);
      ClickDlgItem(dlg, IDOK);
      open_after_ok = IsWindow(dlg) && IsWindowVisible(dlg);
      // A valid number lets the second OK close the dialog; without it the run would not end with
      // IDOK. It must add no message either, as the count is taken after the run.
      SetDlgItemText(dlg, kValueEdit, "20");
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(thumb, 10) << c.what;
    EXPECT_TRUE(open_after_ok) << c.what;
    EXPECT_EQ(MessageTexts().size() - before, static_cast<std::size_t>(c.messages)) << c.what;
    EXPECT_EQ(result, IDOK) << c.what;
    EXPECT_EQ(d.m_nValue, 20) << c.what;
  }
  EXPECT_EQ(MessageTexts().front(), "Please enter an integer between 2 and 64.");
}

TEST_F(ValueDialogsTest, AnItemsStringListsOnlyItemsEndedByABar) {
  struct Case {
    const char* what;
    const char* items;
    const char* listed;
  };
  const Case cases[] = {
      {"every item ended", "RGB|CMYK|HSV|HLS|CMY|", "RGB|CMYK|HSV|HLS|CMY|"},
      {"the last one not ended", "RGB|CMYK|HSV|HLS|CMY", "RGB|CMYK|HSV|HLS|"},
      {"empty", "", ""},
      {"an empty item", "RGB||CMY|", "RGB||CMY|"},
  };
  // Each string goes through both the combo box and the list box, which must split it alike: "CMY"
  // without its closing bar is dropped, while the empty item between two bars stays an item.
  for (const Case& c : cases) {
    CValueDlg v;
    SetValue(v, "Add Noise", "&Level", 0, 0, 100);
    SetCombo(v, "&Channel", c.items);
    std::string combo;
    Run(v, [&](HWND dlg) {
      combo = ComboItems(dlg, kComboBox);
      ClickDlgItem(dlg, IDCANCEL);
    });
    EXPECT_EQ(combo, c.listed) << c.what;
    CListChoiceDlg l;
    l.m_strItems = c.items;
    std::string list;
    Run(l, [&](HWND dlg) {
      list = ListItems(dlg, kChoiceList);
      ClickDlgItem(dlg, IDCANCEL);
    });
    EXPECT_EQ(list, c.listed) << c.what;
  }
}

TEST_F(ValueDialogsTest, ColorSeparationsListsTheSpacesAndADoubleClickChoosesOne) {
  CListChoiceDlg d;
  d.m_strTitle = "Separation";
  d.m_strLabel = "&Color Space";
  d.m_strItems = "RGB|CMYK|HSV|HLS|CMY|";
  std::string shown;
  // Neither a valid index nor the -1 a list box gives for no selection, so a missed read is
  // noticed.
  int selected = -2;
  INT_PTR result = Run(d, [&](HWND dlg) {
    shown = Text(dlg) + " / " + ItemText(dlg, kValueLabel) + " / " + ListItems(dlg, kChoiceList);
    selected = static_cast<int>(SendDlgItemMessage(dlg, kChoiceList, LB_GETCURSEL, 0, 0));
    WritePicture(dlg, "SEPARATIONS.PNG");
    HWND list = GetDlgItem(dlg, kChoiceList);
    RECT item{};
    // Asks the list for the rectangle of item 1, CMYK, in its own client coordinates, so the
    // double click hits that item whatever the row height.
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    lumaro::dialog::DoubleClick(list, POINT{item.left + 10, (item.top + item.bottom) / 2});
  });
  EXPECT_EQ(shown, "Separation / &Color Space / RGB|CMYK|HSV|HLS|CMY|");
  EXPECT_EQ(selected, 0);
  // No button was clicked: the double click alone ends the dialog as OK does and stores the index.
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(d.m_nSel, 1);
}

TEST_F(ValueDialogsTest, AListSelectionOutsideTheListSelectsNothingAndKeepsTheIndex) {
  CListChoiceDlg d;
  d.m_strItems = "RGB|CMYK|";
  // Only indexes 0 and 1 exist. OK with nothing selected must leave this 7 in place and not
  // overwrite it with the list's -1.
  d.m_nSel = 7;
  // Starts at 0 so that the -1 expected below can only come from the list box.
  int selected = 0;
  Run(d, [&](HWND dlg) {
    selected = static_cast<int>(SendDlgItemMessage(dlg, kChoiceList, LB_GETCURSEL, 0, 0));
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(d.m_nSel, 7);
}

}  // namespace
}  // namespace docscope_test
