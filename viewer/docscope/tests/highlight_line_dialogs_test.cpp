// Highlight Properties and Line Properties: the colour and width tables,
// and their help links.
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/combo_box.h"
#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/highlight_properties_dlg.h"
#include "viewer/docscope/dialogs/line_properties_dlg.h"
#include "viewer/docscope/tests/dialogs_fixture.h"

namespace docscope_test {
namespace {

using namespace docscope::dlg;
using lumaro::dialog::ClickDlgItem;

class HighlightLineTest : public DialogsTest {};

TEST_F(HighlightLineTest, AColourOpensOnItsButtonAndAnyOtherOnYellow) {
  struct Case {
    const char* what;
    COLORREF color;
    int checked;
  };
  // COLORREF keeps red in the low byte, so 0xFFFF00 is full blue and full green with no red, which
  // is cyan, and it checks the blue button. Magenta reads the same in either byte order. 0x123456
  // stands for a colour without a button.
  const Case cases[] = {{"magenta", 0xFF00FF, kMagenta}, {"not in the table", 0x123456, kYellow},
                        {"blue (cyan as stored)", 0xFFFF00, kBlue}};
  for (const Case& c : cases) {
    CHighlightPropertiesDlg d;
    d.SetColor(c.color);
    int checked = 0;
    Run(d, [&](HWND dlg) {
      for (int id : {kBlue, kGreen, kMagenta, kYellow}) {
        // Ends as the id of the one checked button, 0 if none is checked, or -1 once a second is
        // found, so two checked buttons cannot pass for the expected one.
        if (Checked(dlg, id)) checked = checked ? -1 : id;
      }
      ClickDlgItem(dlg, IDOK);
    });
    EXPECT_EQ(checked, c.checked) << c.what;
  }
}

TEST_F(HighlightLineTest, ChoosingGreenGivesGreen) {
  CHighlightPropertiesDlg d;
  Run(d, [&](HWND dlg) {
    WritePicture(dlg, "HIGHLIGHT.PNG");
    ClickDlgItem(dlg, kGreen);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(d.GetColor(), 0x00FF00u);
}

TEST_F(HighlightLineTest, HighlightHelpOpensItsTopicForTheDefaultDeviceAndF1TheButtonsLink) {
  SetRegDefaultDevID(3);
  CHighlightPropertiesDlg d;
  Run(d, [&](HWND dlg) {
    ClickDlgItem(dlg, kHelpButton);
    // The focus goes to the green button first, so that F1 asks for that button's topic, the 7208
    // in the expected links.
    SetFocus(GetDlgItem(dlg, kGreen));
    lumaro::dialog::PressKey(VK_F1);
    ClickDlgItem(dlg, IDCANCEL);
  });
  // The Help button for the suite's default device; context help, as the
  // dialog base gives it, for the dialog's device 0.
  EXPECT_EQ(Links(true), "7034@3 7208@0");
}

TEST_F(HighlightLineTest, AWidthSelectsItsEntryWithinOneToTen) {
  struct Case {
    const char* what;
    const char* width;
    const char* selected;
  };
  // The width is held as text and may be out of range: 12 opens on the last entry, while 0 and
  // text without a number open on the first.
  const Case cases[] = {{"12", "12", "10"}, {"0", "0", "1"}, {"5", "5", "5"}, {"no number", "abc", "1"}};
  for (const Case& c : cases) {
    CLinePropertiesDlg d;
    d.m_strWidth = c.width;
    std::string selected, items;
    Run(d, [&](HWND dlg) {
      // Selection and entries are copied out while the dialog is open, because its controls are
      // gone once Run returns.
      selected = ItemText(dlg, kWidthList);
      items = ComboItems(dlg, kWidthList);
      ClickDlgItem(dlg, IDCANCEL);
    });
    EXPECT_EQ(selected, c.selected) << c.what;
    EXPECT_EQ(items, "1|2|3|4|5|6|7|8|9|10|") << c.what;
  }
}

TEST_F(HighlightLineTest, AWidthPickedFromTheListIsTheWidthText) {
  CLinePropertiesDlg d;
  d.SetWidth(3);
  Run(d, [&](HWND dlg) {
    WritePicture(dlg, "LINEWIDTH.PNG");
    SetFocus(GetDlgItem(dlg, kWidthList));
    // From 3, four presses of Down go through 4, 5 and 6 to 7.
    for (int i = 0; i < 4; ++i) lumaro::dialog::PressKey(VK_DOWN);
    ClickDlgItem(dlg, kHelpButton);
    ClickDlgItem(dlg, IDOK);
  });
  EXPECT_EQ(std::string(d.m_strWidth), "7");
  EXPECT_EQ(Links(), "7038");
}

}  // namespace
}  // namespace docscope_test
