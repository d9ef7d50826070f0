// Color Fill as a person uses it: the Image menu's command opens the colour
// dialog at black, the picked colour fills the dragged area (ImageMagick
// draws the expected page) or the whole page, Undo brings the page back,
// Cancel changes nothing, and a kit failure is reported at its location.
#include "platform/user/menus.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/tests/edit_fixture.h"

namespace docscope_test {
namespace {

constexpr UINT kColorFill = 36228;

// Plays the colour dialog: the values shown as it opened into `shown`, then `act`.
void PlayColorDialog(std::array<UINT, 3>* shown, std::function<void(HWND)> act) {
  lumaro::dialog::SetModalResponder([shown, act](HWND d) {
    if (shown)
      for (int i = 0; i < 3; ++i) (*shown)[static_cast<size_t>(i)] = GetDlgItemInt(d, kColorRedEdit + i, nullptr, FALSE);
    act(d);
  });
}

void Pick(HWND d, int swatch) {
  lumaro::dialog::ClickDlgItem(d, swatch);
  lumaro::dialog::ClickDlgItem(d, IDOK);
}

TEST_F(ViewEditTest, ColorFillFillsTheAreaAndUndoBringsThePageBack) {
  OpenPage("FILL.TIF", "-size 200x150 plasma:fractal -seed 3 -depth 8 -type TrueColor -compress none");
  const std::string original = Host(std::string(kImageDir) + "\\FILL.TIF");
  DragArea(POINT{10, 10}, POINT{110, 60});
  const RECT area = Region();
  ASSERT_EQ(area.right - area.left, 101);
  std::array<UINT, 3> shown{9, 9, 9};
  PlayColorDialog(&shown, [](HWND d) { Pick(d, kColorBasicFirst + 16); });  // the full red
  ASSERT_TRUE(lumaro::dialog::ChooseMenuCommand(Frame()->m_hWnd, kColorFill));
  Settle();
  EXPECT_EQ(shown, (std::array<UINT, 3>{0, 0, 0})) << "the dialog opens at black";
  EXPECT_EQ(LastCall("KitFillColor"), "KitFillColor 255 0 0");
  // ImageMagick's rectangle takes its corners inclusive.
  const std::string expected = Host(std::string(kImageDir) + "\\EXPECTED.PPM");
  ASSERT_TRUE(Shell("convert '" + original + "' +antialias -fill red -draw 'rectangle " + std::to_string(area.left) +
                    "," + std::to_string(area.top) + " " + std::to_string(area.right - 1) + "," +
                    std::to_string(area.bottom - 1) + "' '" + expected + "'"));
  EXPECT_EQ(Differing(SavePage("FILLED.BMP"), expected), 0);
  ASSERT_TRUE(View()->CanUndo());
  Command(kCmdUndo);
  EXPECT_EQ(Differing(SavePage("UNDONE.BMP"), original), 0);
}

TEST_F(ViewEditTest, ColorFillOnThePageCancelAndFailure) {
  OpenPage("FILL1.TIF", "-size 160x100 xc:white -fill black -draw 'rectangle 20,20 60,40' -monochrome -compress Group4");
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
    bool fail;
    const char* call;   // the kit's fill call, "" for none
    bool undo;          // a new undo offered
    long location;      // reported, 0 for none
    int black_pixels;   // of the page afterwards, -1 unchecked
  } cases[] = {
      {"Cancel fills nothing", [](HWND d) { lumaro::dialog::ClickDlgItem(d, IDCANCEL); }, false, "", false, 0, 41 * 21},
      {"a dark grey typed fills the page black",
       [](HWND d) {
         SetDlgItemText(d, kColorRedEdit, "40");
         SetDlgItemText(d, kColorGreenEdit, "40");
         SetDlgItemText(d, kColorBlueEdit, "40");
         lumaro::dialog::ClickDlgItem(d, IDOK);
       },
       false, "KitFillColor 40 40 40", true, 0, 160 * 100},
      {"a kit failure is reported at its location", [](HWND d) { Pick(d, kColorBasicFirst + 47); }, true,
       "KitFillColor 255 255 255", true, 804000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool undo_before = View()->CanUndo();
    KitRecordCalls(0);
    KitRecordCalls(1);
    Reports().clear();
    if (c.fail) KitFailNext("KitFillColor", kKitBadArgument);
    PlayColorDialog(nullptr, c.act);
    Command(kColorFill);
    EXPECT_EQ(LastCall("KitFillColor"), c.call);
    if (!c.undo) {
      EXPECT_EQ(View()->CanUndo(), undo_before) << "no new undo";
    } else {
      EXPECT_TRUE(View()->CanUndo());
    }
    EXPECT_EQ(Reports().empty() ? 0 : Reports().back().location, c.location);
    if (c.black_pixels >= 0) {
      KitBitmap grey;
      KitInitBitmap(&grey);
      KitCopyBitmap(&grey, Page());
      KitColorRes(&grey, 24, kKitPaletteNone, nullptr, 0);
      int black = 0;
      for (int y = 0; y < grey.height; ++y) {
        std::vector<std::uint8_t> row(static_cast<size_t>(grey.bytes_per_line));
        KitGetRow(&grey, row.data(), y, grey.bytes_per_line);
        for (int x = 0; x < grey.width; ++x) black += row[static_cast<size_t>(x) * 3] == 0;
      }
      KitFreeBitmap(&grey);
      EXPECT_EQ(black, c.black_pixels);
    }
  }
}

}  // namespace
}  // namespace docscope_test
