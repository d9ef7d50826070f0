// The viewer's editing as a person uses it: an area dragged with the mouse
// and the region it leaves, the size text, Copy and Cut with Undo, Paste
// from another process, Crop, and the image commands through their menus
// and dialogs, with the kit's call log and ImageMagick judging the pixels.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/kernel/codepage.h"
#include "platform/user/menus.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/tests/edit_fixture.h"

namespace docscope_test {
namespace {

using namespace docscope::edit;
namespace dlg = docscope::dlg;

// Each row drags in client coordinates and checks the region in page pixels. At zoom 50 the drag
// from (10,10) to (110,60) doubles to 20..220 and 20..120, and one more on the right and bottom
// gives 221 and 121. On the 300-row bottom-up page the rows become 300 - 120 = 180 and 300 - 20 +
// 1 = 281. The extra one does not take a region past the page, so the third row ends at exactly
// 400 and 300.
TEST_F(ViewEditTest, DraggedAreasBecomeRegions) {
  struct Case {
    const char* what;
    int zoom;
    bool bottom_up;
    POINT from, to;
    RECT region;  // in the page's own rows (counted from the bottom for a bottom-up page); all -1 for none
  } cases[] = {
      {"zoom 50 doubles the client rectangle, right and bottom widened by one", 50, false, {10, 10}, {110, 60},
       {20, 20, 221, 121}},
      {"a bottom-up page gets the mirrored rows", 50, true, {10, 10}, {110, 60}, {20, 180, 221, 281}},
      {"a drag past the bottom right stops at the image's edge", 100, false, {350, 250}, {900, 900}, {350, 250, 400, 300}},
      {"an empty rectangle leaves no region", 100, false, {40, 40}, {40, 40}, {-1, -1, -1, -1}},
  };
  OpenPage("AREA.TIF", "-size 400x300 xc:white -monochrome -compress Group4");
  // The rows share one viewer, so anything a row leaves behind (page, zoom, scroll position, area)
  // has to be set again or replaced by the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The page is swapped only when its row order differs from the one this row needs. The file's
    // own page serves as long as it already matches.
    if (c.bottom_up != (Page()->view_perspective == kKitBottomUp)) {
      KitBitmap* page = MakePage(400, 300);
      if (c.bottom_up) {
        KitBitmap* flipped = new KitBitmap;
        KitInitBitmap(flipped);
        KitCreateBitmap(flipped, 400, 300, 1, kKitBottomUp, nullptr, 0);
        KitFillBitmap(flipped, 0xFFFFFF);
        // KitFreeBitmap lets go of what the bitmap holds, and the struct itself came from new, so
        // both steps are needed before the pointer is given the flipped page.
        KitFreeBitmap(page);
        delete page;
        page = flipped;
      }
      // The area belongs to the page being replaced, so it is cleared while that page is still the
      // one shown.
      View()->ClearAreaSelection(FALSE);
      ShowPage(ActiveDoc(), View(), page);
    }
    View()->ZoomTo(c.zoom);
    View()->ScrollToPosition(POINT{0, 0});
    Settle();
    DragArea(c.from, c.to);
    // The bounds are asked for in the page's own row order. Without this transform the bottom-up
    // row could not be told from the top-down one by its numbers.
    KitRegionTransform own;
    own.view_perspective = Page()->view_perspective;
    // The -1 fields match the "no region" row of the table, so a call that finds no region and
    // leaves the rectangle alone still compares equal.
    RECT r{-1, -1, -1, -1};
    KitGetRegionBounds(Page(), &own, &r);
    EXPECT_EQ(r.left, c.region.left);
    EXPECT_EQ(r.top, c.region.top);
    EXPECT_EQ(r.right, c.region.right);
    EXPECT_EQ(r.bottom, c.region.bottom);
  }
}

// At 300 dots per inch a drag of 300 by 150 pixels is 1.00 by 0.50 inches, or 2.54 by 1.27 cm. The
// text counts the plain distance and not the region's widened edge: 301 pixels would read 2.55 cm.
TEST_F(ViewEditTest, TheSizeTextFollowsTheMeasurementSetting) {
  OpenPage("SIZE.TIF", "-size 600x400 xc:white -monochrome -compress Group4 -density 300 -units PixelsPerInch");
  struct Case {
    const char* what;
    int measure;
    const char* text;
  } cases[] = {
      {"U.S. measures in inches", 1, "1.00 W , 0.50 H  (in.)"},
      {"metric in centimetres", 0, "2.54 W , 1.27 H  (cm)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setting has to be in place before the drag, because the text checked below is the one
    // this drag produces.
    ASSERT_TRUE(lumaro::SetRootMeasure(c.measure));
    DragArea(POINT{20, 20}, POINT{320, 170});
    EXPECT_EQ(std::string(View()->m_strSelectionSize), c.text);
    // Lets pending messages run before the status pane is read; the view's own string is checked
    // first, straight after the drag.
    Settle();
    CStatusBar& bar = Frame()->m_wndStatusBar;
    EXPECT_EQ(std::string(bar.GetPaneText(bar.CommandToIndex(docscope::kIdsStatusPane))), c.text) << "the status pane";
  }
  // A drag up and left of the image is not limited; its size counts from 0.
  View()->ScrollToPosition(POINT{100, 100});
  Settle();
  // Puts the selection state back to 0 so that the next drag starts afresh and not from what the
  // last one left.
  View()->m_nSelectionState = 0;
  lumaro::dialog::Drag(View()->m_hWnd, POINT{5, 5}, POINT{-200, -200});
  // The rectangle is kept in order, so the drag's end becomes its left side, and it stays at -200
  // instead of being cut off at the image.
  EXPECT_EQ(View()->m_rectSelection.left, -200);
}

TEST_F(ViewEditTest, TheOutlineMovesWithThePhaseOnlyWithTheFocus) {
  OpenPage("PHASE.TIF", "-size 400x300 xc:white -monochrome -compress Group4");
  DragArea(POINT{20, 20}, POINT{120, 90});
  // Sets the phase by hand and repaints at once, then reads 40 pixels along the top edge of the
  // dragged area (y = 20). UpdateWindow paints before it returns, so the pixels belong to the
  // phase just set.
  auto outline = [&](int phase) {
    View()->m_nFramePhase = phase;
    View()->Invalidate(FALSE);
    View()->UpdateWindow();
    std::vector<COLORREF> edge;
    for (int x = 20; x < 60; ++x) edge.push_back(ClientPixel(View()->m_hWnd, x, 20));
    return edge;
  };
  EXPECT_NE(outline(0), outline(4));
  EXPECT_EQ(outline(0), outline(8 % 8));
  View()->m_nFramePhase = 7;
  // Sending the timer message directly runs one step without waiting for a real tick. The phases
  // go from 0 to 7, so a step from 7 wraps to 0.
  View()->SendMessage(WM_TIMER, kTimerFrame, 0);
  EXPECT_EQ(View()->m_nFramePhase, 0);
}

// The regions are set through the kit in page pixels, since a mouse drag at this zoom would be too
// coarse for exact edges.
TEST_F(ViewEditTest, CopyIsLimitedAndReachesAnotherProcess) {
  OpenPage("BIG.TIF", "-size 4100x4100 gradient:red-blue -type TrueColor", 5);
  // 4000 x 4000 at 24 bits is 48,000,000 bytes: refused.
  RECT big{0, 0, 4000, 4000};
  KitSetRectRegion(Page(), &big);
  // At zoom 5 the 4000-pixel region covers 200 client pixels, so the view's rectangle agrees with
  // the kit's region.
  View()->m_rectSelection = CRect(0, 0, 200, 200);
  Command(kCmdCopy);
  ASSERT_FALSE(Reports().empty());
  EXPECT_EQ(Reports().back().location, kLocationCopy);
  // The refusal is removed here, so the empty list expected after the second Copy speaks for that
  // Copy alone.
  Reports().clear();
  // 2000 x 2000 pixels at 24 bits are 12,000,000 bytes, which is accepted. The view's rectangle
  // still describes the first region, so the match below also shows that the pixels come from the
  // kit's region.
  RECT fits{100, 200, 2100, 2200};
  KitSetRectRegion(Page(), &fits);
  Command(kCmdCopy);
  EXPECT_TRUE(Reports().empty());
  const std::string got = Host("C:\\Lumaro\\Images\\GOT.BMP");
  ASSERT_EQ(std::system((Clipboard() + " get '" + got + "'").c_str()), 0);
  const std::string page = SavePage("PAGE.BMP");
  // The crop offset +100+200 is the region's left and top, and its size is the exclusive right and
  // bottom minus these.
  ASSERT_TRUE(Shell("convert '" + page + "' -crop 2000x2000+100+200 +repage '" + Host("C:\\Lumaro\\Images\\CROP.BMP") + "'"));
  EXPECT_EQ(Differing(got, Host("C:\\Lumaro\\Images\\CROP.BMP")), 0);
}

TEST_F(ViewEditTest, CutWhitensTheAreaAndUndoBringsItBack) {
  OpenPage("CUT.TIF", "-size 400x300 xc:black -monochrome -compress Group4");
  // A copy of the bytes and not a pointer, because Cut changes the page and Undo may put another
  // bitmap in its place.
  std::vector<std::uint8_t> before(Page()->bits, Page()->bits + static_cast<size_t>(Page()->bytes_per_line) * Page()->height);
  DragArea(POINT{50, 50}, POINT{150, 120});
  Command(kCmdCut);
  const KitBitmap* page = Page();
  // Reads one pixel of a 1-bit row, leftmost pixel in the highest bit: x = 100 is byte 12, shifted
  // right by 7 - 4 = 3. Which bit value means white depends on the palette: 0 if entry 0 is white,
  // otherwise 1.
  auto is_white = [&](int x, int y) {
    std::uint8_t row[64];
    KitGetRow(page, row, y, sizeof row);
    return ((row[x / 8] >> (7 - x % 8)) & 1) == (page->palette[0].rgbRed == 255 ? 0 : 1);
  };
  EXPECT_TRUE(is_white(100, 80));
  EXPECT_FALSE(is_white(10, 10));
  EXPECT_TRUE(View()->CanUndo());
  Command(kCmdUndo);
  // The page is fetched again after Undo, since the pointer taken before it may no longer be the
  // shown bitmap.
  page = Page();
  std::vector<std::uint8_t> after(page->bits, page->bits + static_cast<size_t>(page->bytes_per_line) * page->height);
  EXPECT_EQ(before, after);
}

// Page and picture number their two colours in opposite order, so copying the bits without
// matching the palettes would swap black and white. The three probes at the end would show it.
TEST_F(ViewEditTest, PasteFromAnotherProcessKeepsBlackBlack) {
  // The page's colour 0 is white (TIFF min-is-white); the picture's is black.
  OpenPage("PASTE.TIF", "-size 400x300 xc:white -monochrome -compress Group4");
  const std::string picture = Host("C:\\Lumaro\\Images\\PIC.BMP");
  // The picture is 40 x 30, with columns 0 to 19 white and 20 to 39 black. This is why the probes
  // below use x = 5 and x = 30, and (100,100) for a spot the picture does not cover.
  ASSERT_TRUE(Shell("convert -size 40x30 xc:black -fill white -draw 'rectangle 0,0 19,29' -type bilevel 'BMP3:" + picture + "'"));
  ASSERT_EQ(std::system((Clipboard() + " put '" + picture + "'").c_str()), 0);
  Command(kCmdPaste);
  ASSERT_TRUE(View()->m_bPasteFloating);
  EXPECT_EQ(CurrentTool(), kToolObject);
  // The picture floats above the page as an object until it is dropped. SavePage writes the page
  // bitmap, so the drop has to come first for the picture to be in the file.
  View()->DropFloatingPaste();
  EXPECT_FALSE(View()->m_bPasteFloating);
  const std::string page = SavePage("MERGED.BMP");
  // Asks ImageMagick for the red value of one pixel as a number from 0 to 255. Red is enough here
  // because the pixels are black or white.
  auto grey = [&](int x, int y) {
    std::string out;
    FILE* p = popen(("convert '" + page + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.r)]' info:").c_str(), "r");
    char buf[32] = "";
    if (p && fgets(buf, sizeof buf, p)) out = buf;
    if (p) pclose(p);
    return std::atoi(out.c_str());
  };
  EXPECT_EQ(grey(30, 10), 0) << "the picture's black";
  EXPECT_EQ(grey(5, 10), 255) << "the picture's white";
  EXPECT_EQ(grey(100, 100), 255) << "the page beside it";
}

// Each row puts a bitmap header with one false field on the clipboard, followed by only 64 bytes
// of data. A row of 100000 pixels at 24 bits would need 300,000 bytes, and 100000 colours of four
// bytes 400,000. Paste has to report each one and leave nothing floating.
TEST_F(ViewEditTest, ALyingClipboardPictureIsRefused) {
  OpenPage("LIE.TIF", "-size 200x100 xc:white -monochrome -compress Group4");
  struct Case {
    const char* what;
    std::uint32_t header;
    std::int32_t width, height;
    std::uint16_t bits;
    std::uint32_t colors;
  } cases[] = {
      {"header below 40", 12, 10, 10, 8, 0},   {"width past the block", 40, 100000, 10, 24, 0},
      {"depth 7", 40, 10, 10, 7, 0},           {"colour count past the block", 40, 4, 4, 8, 100000},
      {"negative width", 40, -10, 10, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dib(40 + 64, '\0');
    // Writes a 32-bit value lowest byte first, as the header stores it. The offsets used below are
    // the header size at 0, width at 4, height at 8, planes at 12, bit depth at 14 and colours
    // used at 32.
    auto put32 = [&](size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) dib[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    put32(0, c.header);
    // The cast keeps the bit pattern, so a width of -10 is stored as 0xFFFFFFF6 and reads back as
    // negative.
    put32(4, static_cast<std::uint32_t>(c.width));
    put32(8, static_cast<std::uint32_t>(c.height));
    dib[12] = 1;
    dib[14] = static_cast<char>(c.bits);
    put32(32, c.colors);
    const std::string raw = Host("C:\\Lumaro\\Images\\RAW.DIB");
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before the clipboard helper reads it.
    std::ofstream(raw, std::ios::binary) << dib;
    ASSERT_EQ(std::system((Clipboard() + " raw '" + raw + "'").c_str()), 0);
    Reports().clear();
    Command(kCmdPaste);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports().back().location, kLocationPaste);
    EXPECT_FALSE(View()->m_bPasteFloating);
  }
}

// The dragged area includes its last pixel: 50 to 149 gives a width of 100 and 40 to 119 a height
// of 80. After the crop no region may remain, since it would describe the old page.
TEST_F(ViewEditTest, CropReplacesThePage) {
  OpenPage("CROP.TIF", "-size 400x300 xc:white -monochrome -compress Group4");
  DragArea(POINT{50, 40}, POINT{149, 119});
  Command(kCmdCrop);
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->width, 100);
  EXPECT_EQ(Page()->height, 80);
  EXPECT_FALSE(View()->ImageHasRegion());
  EXPECT_TRUE(View()->CanUndo());
  Command(kCmdUndo);
  EXPECT_EQ(Page()->width, 400);
}

// The table of image commands: what the dialog answers, what the kit is
// asked, and what a forced kit failure is reported at.
TEST_F(ViewEditTest, ImageCommandsAskTheKitWithTheirScaledValues) {
  // Commands that succeed stay in the page, so the rows depend on their order. The first one names
  // the page size, 120 by 90, and so has to run before a quarter turn swaps the sides.
  OpenPage("OPS.TIF", "-size 120x90 plasma:fractal -seed 5 -depth 8 -type TrueColor");
  struct Case {
    const char* what;
    UINT command;
    std::string typed;  // typed into the value edit; empty: no dialog
    std::string call;   // the kit call expected
    long location;
  } cases[] = {
      {"edge enhance adds the edges", 36186, "", "KitCombine 0 0 120 90 0 0 768", 807500},
      {"gamma 2.2 passes 220", 36206, "2.2", "KitGamma 220", 804100},
      {"shear -12.5 passes -1250 horizontal", 36170, "-12.5", "KitShear -1250 1", 808900},
      {"posterize 5 levels", 36177, "5", "KitPosterize 5", 807900},
      {"median 5", 36180, "5", "KitMedian 5", 807700},
      {"average 3", 36179, "3", "KitAverage 3", 807300},
      {"mosaic 8", 36178, "8", "KitMosaic 8", 807800},
      {"histogram contrast 30 times ten", 36221, "30", "KitHistoContrast 300", 804400},
      {"hue 90", 36202, "90", "KitHue 90", 804600},
      {"emboss north 50 times ten", 36184, "50", "KitEmboss 0 500", 807600},
      {"halftone angle times 100", 36227, "15", "KitHalftone 0 1500", 804300},
      {"flip", 36168, "", "KitFlip", 808200},
      {"reverse", 36169, "", "KitReverse", 808400},
      {"rotate 90", 36173, "", "KitRotateQuarter 90", 808700},
      {"rotate 180", 36174, "", "KitRotateQuarter 180", 808500},
      {"rotate 270", 36175, "", "KitRotateQuarter 270", 808600},
      {"negative", 36199, "", "KitInvert", 804800},
      {"stretch intensity", 36205, "", "KitStretchIntensity", 805100},
      {"despeckle", 36182, "", "KitDespeckle", 807400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A row without a typed value sets no responder, as its command is expected to open no dialog.
    // A responder set here also answers the second run below, where the kit is made to fail.
    if (!c.typed.empty()) {
      lumaro::dialog::SetModalResponder([&](HWND dialog) {
        SetDlgItemText(dialog, dlg::kValueEdit, c.typed.c_str());
        lumaro::dialog::ClickDlgItem(dialog, IDOK);
      });
    }
    KitRecordCalls(1);
    Command(c.command);
    // The name up to the first space finds the logged call, and the whole text with its arguments
    // is then compared. A call without arguments has no space, so find gives npos and substr keeps
    // the full string.
    EXPECT_EQ(LastCall(c.call.substr(0, c.call.find(' '))), c.call);
    // The same command with the kit failing is reported at its location.
    const std::string name = c.call.substr(0, c.call.find(' '));
    // The failure is armed by name, so it strikes the call this row is about and not another one
    // the command may make first.
    KitFailNext(name.c_str(), kKitBadArgument);
    Reports().clear();
    Command(c.command);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports().back().location, c.location);
    // Without this the next row would inherit this row's answer, even if it expects no dialog at
    // all.
    lumaro::dialog::ClearModalResponder();
  }
}

// A command that changes nothing must not leave an undo step either, or Undo would appear to do
// nothing. The page is freshly opened, so CanUndo starts out false.
TEST_F(ViewEditTest, CommandsThatDoNothingBeginNothing) {
  OpenPage("NONE.TIF", "-size 120x90 plasma:fractal -seed 5 -depth 8 -type TrueColor");
  lumaro::dialog::SetModalResponder([](HWND dialog) {
    SetDlgItemText(dialog, dlg::kValueEdit, "0");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  KitRecordCalls(1);
  Command(36201);  // contrast 0
  EXPECT_TRUE(LastCall("KitContrast").empty());
  EXPECT_FALSE(View()->CanUndo()) << "no new undo";
  Command(36194);  // thicker lines on a 24-bit page
  EXPECT_TRUE(LastCall("KitBitonalFilter").empty());
  EXPECT_FALSE(View()->CanUndo());
}

TEST_F(ViewEditTest, GreyOfAnAreaOnAOneBitPageChangesNothing) {
  OpenPage("GREY1.TIF", "-size 200x100 xc:white -fill black -draw 'rectangle 20,20 80,60' -monochrome -compress Group4");
  std::vector<std::uint8_t> before(Page()->bits, Page()->bits + static_cast<size_t>(Page()->bytes_per_line) * Page()->height);
  DragArea(POINT{10, 10}, POINT{100, 80});
  Command(36197);
  std::vector<std::uint8_t> after(Page()->bits, Page()->bits + static_cast<size_t>(Page()->bytes_per_line) * Page()->height);
  // Comparing the vectors compares their lengths too, so a page turned into 8 bits would fail on
  // its longer rows even before its pixels were looked at.
  EXPECT_EQ(before, after);
}

TEST_F(ViewEditTest, ARotatedAreaIsCentredOnTheOldOne) {
  OpenPage("TURN.BMP", "-size 400x300 plasma:fractal -seed 9 -depth 8 -type TrueColor");
  const std::string page_before = SavePage("BEFORE.BMP");
  // A 200 x 100 area (150..349, 100..199).
  RECT area{150, 100, 350, 200};
  // The region and the view's rectangle are set to the same numbers by hand, since no drag takes
  // place here to set them together.
  KitSetRectRegion(Page(), &area);
  View()->m_rectSelection = CRect(150, 100, 350, 200);
  Command(36173);
  // The 200 x 100 area is centred on (250,150). Turned, it is 100 x 200 around the same point: 250
  // - 50 = 200 to 300 across and 150 - 100 = 50 to 250 down. The composite below uses the same
  // corner, +200+50.
  const RECT r = Region();
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 250);
  const std::string after = SavePage("AFTER.BMP");
  const std::string expected = Host("C:\\Lumaro\\Images\\EXPECTED.BMP");
  // ImageMagick: the area cut out, turned and laid back centred.
  ASSERT_TRUE(Shell("convert '" + page_before + "' \\( +clone -crop 200x100+150+100 +repage -rotate 90 \\) -geometry +200+50 -composite '" + expected + "'"));
  EXPECT_EQ(Differing(after, expected), 0);
}

TEST_F(ViewEditTest, WholePageMovesAreExactAgainstImageMagick) {
  struct Case {
    const char* what;
    UINT command;
    const char* magick;
  } cases[] = {
      {"flip", 36168, "-flip"},
      {"reverse", 36169, "-flop"},
      {"90 clockwise", 36173, "-rotate 90"},
      {"180", 36174, "-rotate 180"},
      {"90 counter-clockwise", 36175, "-rotate 270"},
      {"negative", 36199, "-negate"},
  };
  OpenPage("MOVES.BMP", "-size 160x100 plasma:fractal -seed 4 -depth 8 -type TrueColor");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The page is saved anew for each row, because every command works on the result of the one
    // before. ImageMagick applies the same move to this file, so an error in one row does not
    // carry over to the next.
    const std::string before = SavePage("M_BEFORE.BMP");
    Command(c.command);
    const std::string after = SavePage("M_AFTER.BMP");
    const std::string expected = Host("C:\\Lumaro\\Images\\M_EXPECTED.BMP");
    ASSERT_TRUE(Shell("convert '" + before + "' " + c.magick + " '" + expected + "'"));
    EXPECT_EQ(Differing(after, expected), 0);
  }
}

// The four planes open as documents of their own, while the page they were made from has to stay
// as it was.
TEST_F(ViewEditTest, SeparationsOpenBesideThePage) {
  OpenPage("SEP.BMP", "-size 80x60 plasma:fractal -seed 2 -depth 8 -type TrueColor");
  CViewrDoc* page_doc = ActiveDoc();
  const std::string before = SavePage("S_BEFORE.BMP");
  lumaro::dialog::SetModalResponder([](HWND dialog) {
    // A click on "CMYK", the second item.
    HWND list = GetDlgItem(dialog, dlg::kChoiceList);
    RECT item{};
    // The list box counts its items from 0, so index 1 is the second one. Clicking the middle of
    // its rectangle selects it the way a mouse would.
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    lumaro::dialog::Click(list, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  Command(36240);
  EXPECT_EQ(App().GetOtherDocuments(page_doc).size(), 4u) << "CMYK: four planes";
  EXPECT_NE(page_doc->GetPageBitmap(), nullptr);
  // Goes through the document kept from the start and not through Page() or SavePage, which follow
  // the active document; that may be one of the new planes by now.
  KitBitmap* page = page_doc->GetPageBitmap();
  KitBitmap copy;
  KitInitBitmap(&copy);
  KitCopyBitmap(&copy, page);
  const std::string after = Host("C:\\Lumaro\\Images\\S_AFTER.BMP");
  KitSaveFile("C:\\Lumaro\\Images\\S_AFTER.BMP", &copy, kKitFormatBmp, 24, 0);
  KitFreeBitmap(&copy);
  EXPECT_EQ(Differing(before, after), 0) << "the page is unchanged";
}

}  // namespace
}  // namespace docscope_test

namespace docscope_test {
namespace {

// The Drag tool shows the page plainly while it moves and gives the
// person's bitonal setting back at the end, also when the mouse is taken
// away without a button up.
TEST_F(ViewEditTest, DragKeepsTheBitonalSetting) {
  OpenPage("DRAG.TIF", "-size 3000x3000 xc:white -monochrome -compress Group4");
  // Set to grey so that the change to normal during the drag, and the way back, can both be seen.
  App().m_display.bitonal_scaling = docscope::kBitonalGrey;
  Command(kCmdDrag);
  ASSERT_TRUE(View()->m_bDragMode);
  struct Case {
    const char* what;
    bool button_up;
  } cases[] = {{"a button up ends it", true}, {"a capture taken by another window ends it", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from the same corner, otherwise the scroll positions expected below would
    // add up from one row to the next.
    View()->ScrollToPosition(POINT{0, 0});
    // The message packs y into the high word and x into the low one, here (200,200). The move to
    // (150,120) pulls the page by 200 - 150 = 50 across and 200 - 120 = 80 down, which is where
    // the scroll position has to end up.
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>((200 << 16) | 200));
    EXPECT_EQ(App().m_display.bitonal_scaling, docscope::kBitonalNormal);
    EXPECT_EQ(ActiveDoc()->m_bRefresh, 0);
    View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, static_cast<LPARAM>((120 << 16) | 150));
    EXPECT_EQ(View()->GetScrollPosition().x, 50);
    EXPECT_EQ(View()->GetScrollPosition().y, 80);
    // In the second row the frame takes the capture instead, so the view sees no button up and has
    // to end the drag on losing the mouse. The ReleaseCapture that follows then takes the capture
    // from the frame again.
    if (c.button_up) View()->SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>((120 << 16) | 150));
    else SetCapture(Frame()->m_hWnd);
    ReleaseCapture();
    EXPECT_EQ(App().m_display.bitonal_scaling, docscope::kBitonalGrey);
    EXPECT_EQ(ActiveDoc()->m_bRefresh, 1);
  }
}

// Escape during a long filter stops it; the rows done stay, Undo brings the page back.
TEST_F(ViewEditTest, EscapeStopsAMedianAndUndoRestores) {
  OpenPage("ESC.BMP", "-size 600x400 plasma:fractal -seed 8 -depth 8 -type TrueColor");
  const std::string before = SavePage("E_BEFORE.BMP");
  int calls = 0;
  // The callback is handed over as a plain function pointer, so its lambda cannot capture the
  // local counter. It reaches it through this static pointer, which is set anew on each run.
  static int* seen = nullptr;
  seen = &calls;
  // The person presses Escape once the filter is under way.
  KitSetStatusCallback(
      [](int percent, void*) {
        ++*seen;
        // From 30 percent on the cancel flag is set, and the call then goes through the main
        // frame's own handler, whose answer is returned to the kit. The stop thus takes the
        // viewer's usual path, with some rows already done.
        if (percent >= 30) {
          if (CMainFrame* main = CMainFrame::Get()) main->m_bKitCancel = TRUE;
        }
        CMainFrame* main = CMainFrame::Get();
        return main ? main->KitStatusCallback(percent) : 1;
      },
      nullptr);
  lumaro::dialog::SetModalResponder([](HWND dialog) {
    SetDlgItemText(dialog, dlg::kValueEdit, "5");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  Reports().clear();
  Command(36180);
  ASSERT_FALSE(Reports().empty());
  EXPECT_EQ(Reports().back().code, 29);
  EXPECT_EQ(Reports().back().location, 807700);
  const std::string stopped = SavePage("E_STOPPED.BMP");
  // This shows that the filter really was stopped part way and not before its first row, so the
  // Undo that follows has something to restore.
  EXPECT_GT(Differing(before, stopped), 0) << "the rows done stay changed";
  Command(kCmdUndo);
  EXPECT_EQ(Differing(before, SavePage("E_UNDONE.BMP")), 0);
  EXPECT_GT(calls, 0);
  // The callback writes to a local variable of this test, so it has to be removed before that
  // variable is gone.
  KitSetStatusCallback(nullptr, nullptr);
}

}  // namespace
}  // namespace docscope_test

namespace docscope_test {
namespace {

// A stand-in object that paints its rectangle in its colour.
class PaintedObject : public CDrawRect {
 public:
  PaintedObject(const CRect& r, COLORREF c) : CDrawRect(r), colour(c) {}
  // Fills the rectangle as it stands, with no zoom applied here. The tests keep zoom 100 and the
  // page at its origin, so an object's coordinates are also the client pixels they click and read.
  void Draw(CDC* dc, CViewrView*, BOOL) override {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r = m_position;
    FillRect(dc->m_hDC, &r, brush);
    DeleteObject(brush);
  }
  COLORREF colour;
};

class ViewObjectsTest : public ViewEditTest {
 protected:
  // The document takes the object, and the tests do not delete it. The returned pointer is good
  // only as long as the object lives; clearing the page's list with RemoveAndDeleteAll ends that.
  PaintedObject* Add(const CRect& r, COLORREF c = RGB(255, 0, 0)) {
    auto* object = new PaintedObject(r, c);
    ActiveDoc()->AddObject(object);
    return object;
  }
};

// The first object selected is the reference, and the second one takes over one property and keeps
// the rest. Align Left moves its 60-wide box to 50..110; Align Bottom puts its 80-high box at
// 20..100; the size commands keep its top left corner and use the reference's 100 by 50.
TEST_F(ViewObjectsTest, AlignAndSizeKeepWhatTheyShould) {
  OpenPage("OBJ.TIF", "-size 600x400 xc:white -monochrome -compress Group4");
  struct Case {
    const char* what;
    UINT command;
    CRect second;  // the second object afterwards (first at 50,50-150,100; second at 200,120-260,200)
  } cases[] = {
      {"Align Left keeps the width", 36345, CRect(50, 120, 110, 200)},
      {"Align Bottom keeps the height", 36348, CRect(200, 20, 260, 100)},
      {"Make Same Width", 36349, CRect(200, 120, 300, 200)},
      {"Make Same Size", 36351, CRect(200, 120, 300, 170)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActiveDoc()->m_pCurrentPage->m_objects.RemoveAndDeleteAll();
    // The selection holds pointers to the objects just deleted, so it has to be emptied before
    // anything looks at it again.
    View()->m_selection.RemoveAll();
    PaintedObject* first = Add(CRect(50, 50, 150, 100));
    PaintedObject* second = Add(CRect(200, 120, 260, 200));
    PaintedObject* third = Add(CRect(300, 250, 340, 330));
    // Select Object, then a drag over all three (the first clicked first).
    Command(kCmdSelectObject);
    lumaro::dialog::Click(View()->m_hWnd, POINT{60, 60});
    lumaro::dialog::Drag(View()->m_hWnd, POINT{190, 110}, POINT{400, 390}, 4);
    // A drag without Shift starts a new selection: select again keeping the first as reference.
    View()->Select(first, FALSE);
    View()->Select(second, TRUE);
    View()->Select(third, TRUE);
    Command(c.command);
    EXPECT_EQ(second->m_position, c.second);
    EXPECT_EQ(first->m_position, CRect(50, 50, 150, 100)) << "the reference stays";
  }
}

TEST_F(ViewObjectsTest, ClicksAndRectanglesSelectAndSelectObjectToggles) {
  OpenPage("SEL.TIF", "-size 600x400 xc:white -monochrome -compress Group4");
  PaintedObject* a = Add(CRect(50, 50, 150, 100));
  PaintedObject* b = Add(CRect(300, 200, 400, 300));
  Command(kCmdSelectObject);
  EXPECT_EQ(CurrentTool(), kToolObject);
  lumaro::dialog::Click(View()->m_hWnd, POINT{100, 70});
  EXPECT_TRUE(View()->IsSelected(a));
  EXPECT_FALSE(View()->IsSelected(b));
  // The drag starts on empty page and ends at (350,250), inside b, which reaches to (400,300).
  // Touching an object is therefore enough to select it; it need not be enclosed.
  lumaro::dialog::Drag(View()->m_hWnd, POINT{250, 150}, POINT{350, 250});
  EXPECT_TRUE(View()->IsSelected(b));
  EXPECT_FALSE(View()->IsSelected(a));
  Command(kCmdSelectObject);
  EXPECT_EQ(CurrentTool(), kToolArea) << "pressed twice it returns to area selection";
  EXPECT_TRUE(View()->m_selection.IsEmpty());
}

TEST_F(ViewObjectsTest, FrontAndBackChangeTheDrawingOrder) {
  OpenPage("ORDER.TIF", "-size 600x400 xc:white -monochrome -compress Group4");
  PaintedObject* red = Add(CRect(50, 50, 150, 150), RGB(255, 0, 0));
  Add(CRect(100, 100, 200, 200), RGB(0, 0, 255));
  // The point (125,125) lies in both squares, so its colour tells which one was painted last.
  // Without the forced repaint the pixel could still show the old order.
  auto probe = [&] {
    View()->Invalidate(FALSE);
    View()->UpdateWindow();
    return ClientPixel(View()->m_hWnd, 125, 125);
  };
  EXPECT_EQ(probe(), RGB(0, 0, 255));
  View()->Select(red, FALSE);
  Command(36353);
  EXPECT_EQ(probe(), RGB(255, 0, 0)) << "Move To Front";
  Command(36354);
  EXPECT_EQ(probe(), RGB(0, 0, 255)) << "Move To Back";
}

TEST_F(ViewObjectsTest, TheContextMenuFollowsTheObject) {
  OpenPage("MENU.TIF", "-size 600x400 xc:white -monochrome -compress Group4");
  auto* text = new CDrawText(CRect(50, 50, 200, 100), 1.0f);
  ActiveDoc()->AddObject(text);
  PaintedObject* box = Add(CRect(300, 50, 400, 150));
  auto* paste = new CDrawBitmap(CRect(50, 200, 150, 300));
  ActiveDoc()->AddObject(paste);
  int shown = 0;
  // Counts the menus shown and answers 0, so no item is chosen and no command runs in between.
  lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) -> UINT {
    ++shown;
    EXPECT_EQ(menu.items.size(), 2u);
    return 0;
  });
  auto right_click = [&](int x, int y) {
    lumaro::dialog::RightClick(View()->m_hWnd, POINT{x, y});
    Settle();
  };
  right_click(100, 70);
  EXPECT_EQ(LastContextMenu(), 3528u) << "free text";
  EXPECT_TRUE(View()->IsSelected(text));
  right_click(350, 100);
  EXPECT_EQ(LastContextMenu(), 3526u) << "another object";
  EXPECT_TRUE(View()->IsSelected(box));
  EXPECT_EQ(shown, 2);
  right_click(100, 250);
  // Removed only after the third right click, so that a menu wrongly shown for the floating paste
  // would still have been counted.
  lumaro::user::SetMenuResponder(nullptr);
  EXPECT_EQ(shown, 2) << "the floating paste shows no menu";
  EXPECT_TRUE(View()->IsSelected(paste)) << "but it is selected";
}

TEST_F(ViewObjectsTest, CoverFieldToolsOnlyOnCoverPages) {
  OpenPage("FIELDS.TIF", "-size 600x400 xc:white -monochrome -compress Group4");
  BOOL known = FALSE;
  // Two answers come back: the result says whether the command is offered now, and known says
  // whether the view recognises it at all. On an ordinary page a cover field command is recognised
  // but not offered.
  EXPECT_FALSE(View()->ObjectCommandEnabled(36275, &known));
  EXPECT_TRUE(known);
  ActiveDoc()->m_nFormat = docscope::kFormatCoverPage;
  // The position in this list, counted from 1, is the field type expected, and it does not follow
  // the command numbers: 36275 is type 1, 36271 is type 5 and 36282 is type 13. All of them share
  // tool 9.
  const UINT order[] = {36275, 36276, 36277, 36278, 36271, 36272, 36273, 36274, 36283, 36280, 36279, 36281, 36282};
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(View()->ObjectCommandEnabled(order[i], nullptr));
    Command(order[i]);
    EXPECT_EQ(CurrentTool(), 9);
    EXPECT_EQ(CoverFieldType(), i + 1);
  }
}

TEST_F(ViewObjectsTest, DeleteThenUndoAndASelectionBetween) {
  OpenPage("DEL.TIF", "-size 600x400 xc:white -monochrome -compress Group4");
  PaintedObject* a = Add(CRect(50, 50, 150, 100));
  View()->Select(a, FALSE);
  Command(kCmdDelete);
  EXPECT_EQ(ActiveDoc()->m_pCurrentPage->m_objects.GetCount(), 0);
  Command(kCmdUndo);
  EXPECT_EQ(ActiveDoc()->m_pCurrentPage->m_objects.GetCount(), 1);
  // Deleted again, then a new selection from none lets the deleted go.
  View()->Select(a, FALSE);
  Command(kCmdDelete);
  PaintedObject* b = Add(CRect(300, 50, 400, 100));
  // The new selection has to start from none, since that is the step which drops the deleted
  // objects and with them the possibility to undo.
  View()->m_selection.RemoveAll();
  View()->Select(b, FALSE);
  EXPECT_TRUE(ActiveDoc()->m_undoObjects.IsEmpty());
  EXPECT_FALSE(View()->CanUndo());
  // Select All with an annotation tool selects every object and takes the object tool.
  Command(36288);
  Command(kCmdSelectAll);
  EXPECT_EQ(CurrentTool(), kToolObject);
  EXPECT_EQ(View()->m_selection.GetCount(), 1);
}

// The page is 3000 x 4000 and the room 300 x 300. By the longer side the scale is 300 / 4000,
// giving 225 x 300. By the diagonal, which is 5000, it is 300 / 5000, giving 180 x 240, so the
// preview still fits when turned to any angle.
TEST_F(ViewObjectsTest, PreviewsFitTheRoom) {
  OpenPage("PREV.TIF", "-size 3000x4000 xc:white -monochrome -compress Group4");
  struct Case {
    const char* what;
    BOOL diagonal;
    int width, height;
  } cases[] = {{"the longer side fills the room", FALSE, 225, 300}, {"by the diagonal", TRUE, 180, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitBitmap preview;
    KitInitBitmap(&preview);
    ASSERT_EQ(View()->CreatePreviewBitmap(&preview, 300, 300, c.diagonal), kKitSuccess);
    EXPECT_EQ(preview.width, c.width);
    EXPECT_EQ(preview.height, c.height);
    KitFreeBitmap(&preview);
  }
}

}  // namespace
}  // namespace docscope_test
