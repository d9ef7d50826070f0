// Resize as a person uses it from the edit pane: its state before and after
// opening, the side limits and conversions, typed, stepped and clicked
// values, Advanced, OK as one undoable operation, and the saved page judged
// by ImageMagick.
#include <cstdio>
#include <functional>
#include <fstream>
#include <unistd.h>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/kernel/codepage.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/resize_dlg.h"
#include "viewer/docscope/adjust/resize_ids.h"
#include "viewer/docscope/adjust/resize_math.h"
#include "viewer/docscope/tests/adjust_test_support.h"

namespace docscope_test {
namespace {

using namespace docscope::adjust;

// Types into an edit of a modal dialog as a person does: the text selected and replaced.
void TypeIn(HWND dialog, int id, const char* text) {
  ::SetFocus(::GetDlgItem(dialog, id));
  // Selecting from 0 to -1 marks the whole text, so the typed characters replace the old value
  // instead of being inserted into it.
  SendMessage(::GetDlgItem(dialog, id), EM_SETSEL, 0, -1);
  lumaro::dialog::TypeText(text);
}

class ResizeDialogTest : public AdjustTest {
 protected:
  CResizeDlg* Resize() const { return static_cast<CResizeDlg*>(Dialog()); }
  // Resize over a recorded page of the size given, at the resolution given.
  void OpenOn(int width, int height, int bpp, int x_dpi, int y_dpi) {
    // The pane is opened once and a dialog left by the previous case is cancelled, so a test can
    // call this once per table row.
    if (!Pane()) OpenColourPage();
    if (Dialog()) ClickItem(IDCANCEL);
    RecordPage(width, height, bpp);
    record_.page.x_resolution = x_dpi;
    record_.page.y_resolution = y_dpi;
    // Cleared after the cancel and the page setup, so the record holds just what the new dialog
    // and its OK do.
    record_.calls.clear();
    Command(kCmdResize);
    ASSERT_NE(Resize(), nullptr);
  }
  // CB_SETCURSEL sends no notification by itself, so the CBN_SELCHANGE that a real choice causes
  // is sent by hand, with the box's handle in LPARAM as Windows does.
  void ChooseUnits(int index) {
    HWND box = Item(kIdUnits);
    SendMessage(box, CB_SETCURSEL, index, 0);
    SendMessage(Dialog()->m_hWnd, WM_COMMAND, MAKELONG(kIdUnits, CBN_SELCHANGE), static_cast<LPARAM>(box.Value()));
    Settle();
  }
  // A click on the upper (up) or lower half of a spin button.
  void StepSpin(int id, bool up) {
    RECT r{};
    ::GetClientRect(Item(id), &r);
    // A quarter and three quarters of the height are the middles of the upper and lower halves,
    // well away from the line between the two arrows.
    lumaro::dialog::Click(Item(id), POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4});
    Settle();
  }
  // Gives {minimum, maximum}. UDM_GETRANGE packs the maximum in the low word and the minimum in
  // the high word, both as signed 16-bit values, so a limit such as 32700 still fits.
  std::pair<int, int> SpinRange(int id) {
    const auto range = static_cast<DWORD>(SendMessage(Item(id), UDM_GETRANGE, 0, 0));
    return {static_cast<short>(HIWORD(range)), static_cast<short>(LOWORD(range))};
  }
  // Screen coordinates, so the places of two controls can be compared directly.
  RECT PlaceOf(int id) {
    RECT r{};
    ::GetWindowRect(Item(id), &r);
    return r;
  }
  bool Shown(int id) { return ::IsWindowVisible(Item(id)) != FALSE; }
};

TEST_F(ResizeDialogTest, ConstructionAndOpening) {
  OpenColourPage();
  {
    // Built without being opened, so these are the constructor's own values, before a page has
    // been read.
    CResizeDlg fresh(nullptr);
    EXPECT_EQ(fresh.m_nWidth, 0u);
    EXPECT_EQ(fresh.m_nHeight, 0u);
    EXPECT_EQ(fresh.m_nXResolution, 1u);
    EXPECT_EQ(fresh.m_nYResolution, 1u);
    EXPECT_EQ(fresh.m_bRetainAspect, 1);
    // The flag is 1 from construction and 0 once the dialog stands open (checked below), which
    // covers the time when the controls are being filled.
    EXPECT_EQ(fresh.m_bUpdating, 1);
    EXPECT_EQ(fresh.m_bResample, 1);
    EXPECT_EQ(fresh.m_nWidthPercent, 100u);
    EXPECT_EQ(fresh.m_nMinPixels, 1u);
    EXPECT_EQ(fresh.m_nMaxPixels, 16384u);
    EXPECT_EQ(fresh.m_dMinCm, 0.001);
    EXPECT_EQ(fresh.m_dMaxCm, 41615.0);
    EXPECT_EQ(fresh.m_dMinInches, 1.0);
    EXPECT_EQ(fresh.m_dMaxInches, 16384.0);
    EXPECT_EQ(fresh.m_nUnits, 2);
  }
  struct Case {
    const char* what;
    int measure;
    int units;
    bool unit_edits;
  } cases[] = {
      {"metric opens in centimetres", 0, kUnitsCm, true},
      {"U.S. opens in inches", 1, kUnitsInches, true},
      {"an unreadable setting counts as U.S.", -1, kUnitsInches, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before opening, because the starting unit is chosen while the dialog opens.
    ASSERT_TRUE(lumaro::SetRootMeasure(c.measure));
    OpenOn(1700, 2200, 24, 200, 200);
    EXPECT_EQ(Resize()->m_nUnits, c.units);
    EXPECT_EQ(Resize()->m_bUpdating, 0);
    EXPECT_EQ(Shown(kIdWidthUnits), c.unit_edits);
    EXPECT_FALSE(Shown(kIdWidthPixels));
    // Filling the controls ran no handler: the members are the page's.
    EXPECT_EQ(Resize()->m_nWidth, 1700u);
    EXPECT_EQ(Resize()->m_nHeight, 2200u);
    EXPECT_EQ(Resize()->m_nWidthPercent, 100u);
    EXPECT_EQ(Resize()->m_nHeightPercent, 100u);
    EXPECT_EQ(TextOf(kIdWidthPercent), "100");
    EXPECT_EQ(Resize()->m_comboUnits.GetCount(), 3);
    CString name;
    std::string names;
    // The order of the names matters as well as the names: ChooseUnits passes the kUnits constants
    // to the box as list positions.
    for (int i = 0; i < 3; ++i) {
      Resize()->m_comboUnits.GetLBText(i, name);
      names += std::string(name) + "|";
    }
    EXPECT_EQ(names, "Cm|Inches|Pixels|");
  }
  // The last row left an unreadable setting behind; this puts U.S. back.
  ASSERT_TRUE(lumaro::SetRootMeasure(1));
}

// The rows follow from a few rules. The minimum is one percent of the shorter side, at least 1:
// 1700 gives 17. The maximum is 16384 or 327 times the shorter side, whichever is less: 30 gives
// 9810. A percentage limit is maximum over side, cut to whole hundreds: 16384 / 1700 is 963
// percent, so 900. The estimate is width x height x bytes a pixel / 1000: 1700 x 2200 x 3 gives
// 11220.0.
TEST_F(ResizeDialogTest, LimitsAndConversions) {
  struct Case {
    const char* what;
    int width, height, bpp, x_dpi, y_dpi;
    unsigned max, min;
    int width_percent_max, height_percent_max;
    const char* width_units, *height_units, *estimate;
  } cases[] = {
      {"a letter page at 200 dpi", 1700, 2200, 24, 200, 200, 16384, 17, 900, 700, "8.500  ", "11.000 ", "11220.0"},
      {"a narrow side caps the sides at 327 times it", 40, 30, 24, 100, 100, 9810, 1, 24500, 32700, "0.400  ",
       "0.300  ", "3.6"},
      {"each side by its own resolution", 200, 100, 24, 200, 100, 16384, 1, 8100, 16300, "1.000  ", "1.000  ",
       "60.0"},
      {"8 bits at 1000 x 1000", 1000, 1000, 8, 100, 100, 16384, 10, 1600, 1600, "10.000 ", "10.000 ", "1000.0"},
      {"no resolution is taken at 72 dpi", 720, 144, 24, 0, 0, 16384, 1, 2200, 11300, "10.000 ", "2.000  ",
       "311.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOn(c.width, c.height, c.bpp, c.x_dpi, c.y_dpi);
    EXPECT_EQ(Resize()->m_nMaxPixels, c.max);
    EXPECT_EQ(Resize()->m_nMinPixels, c.min);
    // The two percentage limits differ because both sides share one pixel maximum: on the 40 x 30
    // page 9810 allows 24525 percent of the width, cut to 24500, but 32700 of the height.
    EXPECT_EQ(SpinRange(kIdWidthPercentSpin), std::make_pair(1, c.width_percent_max));
    EXPECT_EQ(SpinRange(kIdHeightPercentSpin), std::make_pair(1, c.height_percent_max));
    EXPECT_EQ(SpinRange(kIdWidthSpin), std::make_pair(static_cast<int>(c.min), static_cast<int>(c.max)));
    EXPECT_EQ(TextOf(kIdWidthUnits), c.width_units);
    EXPECT_EQ(TextOf(kIdHeightUnits), c.height_units);
    EXPECT_EQ(TextOf(kIdEstimate), c.estimate);
    // The page's own resolution stays, so OK with nothing changed changes nothing.
    EXPECT_EQ(Resize()->m_nXResolution, static_cast<unsigned>(c.x_dpi));
  }
  // The dialog still open is the last row's, so this also shows that the assumed 72 dpi is not
  // written to a page that has no resolution.
  ClickItem(IDOK);
  EXPECT_EQ(record_.calls, std::vector<std::string>{});
}

TEST_F(ResizeDialogTest, TypedSteppedAndClickedValues) {
  OpenOn(1700, 2200, 24, 200, 200);
  CResizeDlg* d = Resize();
  ChooseUnits(kUnitsPixels);
  EXPECT_TRUE(Shown(kIdWidthPixels));
  EXPECT_FALSE(Shown(kIdWidthUnits));

  // The page's limits are 17 to 16384, as in the letter row of the limits test.
  TypeInto(kIdWidthPixels, "20000");
  EXPECT_EQ(TextOf(kIdWidthPixels), "16384") << "above the maximum is rewritten";
  EXPECT_EQ(d->m_nWidth, 16384u);
  // Unlike a value that is too large, one below the range leaves the edit alone, so here the edit
  // and the member differ on purpose.
  TypeInto(kIdWidthPixels, "0");
  EXPECT_EQ(d->m_nWidth, 17u) << "an unreadable width is the minimum";
  EXPECT_EQ(TextOf(kIdWidthPixels), "0") << "the typed text stays";
  TypeInto(kIdWidthPixels, "99999999999999999999");
  EXPECT_EQ(d->m_nWidth, 16384u) << "digits past 32 bits are above the maximum";

  // Half of 1700. With the aspect kept the height follows as 2200 x 850 / 1700 = 1100, and the
  // estimate is 850 x 1100 x 3 / 1000 = 2805.0.
  TypeInto(kIdWidthPixels, "850");
  EXPECT_EQ(d->m_nHeight, 1100u);
  EXPECT_EQ(TextOf(kIdHeightPixels), "1100");
  EXPECT_EQ(TextOf(kIdWidthPercent), "50");
  EXPECT_EQ(TextOf(kIdHeightPercent), "50");
  EXPECT_EQ(TextOf(kIdEstimate), "2805.0");

  ClickItem(kIdRetainAspect);
  EXPECT_EQ(d->m_bRetainAspect, 0);
  EXPECT_EQ(d->m_nWidth, 850u) << "switching off changes nothing else";
  // Switching the box on again does not scale the other side to the present width: both sides
  // return to the page's own size and 100 percent.
  ClickItem(kIdRetainAspect);
  EXPECT_EQ(d->m_nWidth, 1700u);
  EXPECT_EQ(d->m_nHeight, 2200u);
  EXPECT_EQ(TextOf(kIdWidthPixels), "1700");
  EXPECT_EQ(TextOf(kIdWidthPercent), "100");

  // One pixel more: 2200 x 1701 / 1700 is 2201.3, so the height becomes 2201, and 100.06 percent
  // still reads as 100.
  StepSpin(kIdWidthSpin, true);
  EXPECT_EQ(d->m_nWidth, 1701u);
  EXPECT_EQ(d->m_nHeight, 2201u);
  EXPECT_EQ(TextOf(kIdWidthPixels), "1701");
  EXPECT_EQ(TextOf(kIdHeightPixels), "2201");
  EXPECT_EQ(d->m_nWidthPercent, 100u);

  StepSpin(kIdWidthPercentSpin, true);
  EXPECT_EQ(TextOf(kIdWidthPercent), "101") << "the percentage spin writes its own edit";
  // The percentage applies to the page's 1700, not to the 1701 just stepped to, which would give
  // 1718.
  EXPECT_EQ(d->m_nWidth, 1717u);
  EXPECT_EQ(d->m_nHeight, 2222u);

  // The number itself fits in 32 unsigned bits, but its product with 1700 does not, so the
  // calculation needs a wider type before the clamp.
  TypeInto(kIdWidthPercent, "4000000000");
  EXPECT_EQ(d->m_nWidth, 16384u) << "a huge percentage is clamped, computed without overflow";
  TypeInto(kIdWidthPercent, "50");
  EXPECT_EQ(d->m_nWidth, 850u);
  EXPECT_EQ(d->m_nHeight, 1100u);

  // Pixels to inches: the unit edits take the pixel edits' place and the spins.
  const RECT pixel_place = PlaceOf(kIdWidthPixels);
  ChooseUnits(kUnitsInches);
  EXPECT_FALSE(Shown(kIdWidthPixels));
  EXPECT_TRUE(Shown(kIdWidthUnits));
  const RECT unit_place = PlaceOf(kIdWidthUnits);
  EXPECT_EQ(unit_place.left, pixel_place.left);
  EXPECT_EQ(unit_place.top, pixel_place.top);
  EXPECT_EQ(unit_place.right - unit_place.left, pixel_place.right - pixel_place.left);
  // A spin button writes to its buddy window, so the buddy has to change along with the edit that
  // is shown.
  EXPECT_EQ(HWND::FromValue(static_cast<std::uint32_t>(SendMessage(Item(kIdWidthSpin), UDM_GETBUDDY, 0, 0))),
            Item(kIdWidthUnits));
  // The size of 850 x 1100 pixels carries over at 200 dpi: 850 / 200 = 4.25 inches, which is
  // 10.795 cm after the next choice of unit.
  EXPECT_EQ(TextOf(kIdWidthUnits), "4.250  ");
  EXPECT_EQ(TextOf(kIdHeightUnits), "5.500  ");
  ChooseUnits(kUnitsCm);
  EXPECT_EQ(d->m_nUnits, kUnitsCm);
  EXPECT_TRUE(Shown(kIdWidthUnits)) << "between units only the unit changes";
  EXPECT_EQ(TextOf(kIdWidthUnits), "10.795 ");

  struct UnitCase {
    const char* what;
    const char* typed;
    // The limits are the pixel limits turned into centimetres: 17 pixels at 200 dpi are 0.2159 cm
    // and 16384 pixels are 208.0768 cm.
    double member;
  } unit_cases[] = {
      {"a readable value", "2.54", 2.54},
      {"unreadable falls to the minimum", "1.2.3", 17 / 200.0 * 2.54},
      {"a lone point falls to the minimum", ".", 17 / 200.0 * 2.54},
      {"above the maximum", "99999", 16384 / 200.0 * 2.54},
  };
  for (const UnitCase& c : unit_cases) {
    SCOPED_TRACE(c.what);
    TypeInto(kIdWidthUnits, c.typed);
    EXPECT_NEAR(d->m_dWidthUnits, c.member, 1e-9);
  }
  // Typed again because the last row left the maximum. 2.54 cm is one inch, 200 pixels, and the
  // height 2200 x 200 / 1700 = 258.8 is rounded to 259.
  TypeInto(kIdWidthUnits, "2.54");
  EXPECT_EQ(d->m_nWidth, 200u);
  EXPECT_EQ(d->m_nHeight, 259u);
}

// Each row acts on a fresh 1700 x 2200 page, then presses OK, and the recorded page and kit calls
// tell which path ran. A real resize is bracketed by Begin and End; a change of resolution alone
// just marks the page modified.
TEST_F(ResizeDialogTest, AdvancedAndOk) {
  struct Case {
    const char* what;
    std::function<void()> act;
    // The diagonal is that of the new size: the square root of 850 x 850 + 1100 x 1100 is 1390.1,
    // recorded as 1390.
    std::vector<std::string> calls;
    const char* kit;  // the kit's size call, or ""
  } cases[] = {
      {"only the resolution: marked, no operation",
       [this] {
         // The responder has to be in place before the click on Advanced, because the modal dialog
         // holds that click until it is closed.
         lumaro::dialog::SetModalResponder([](HWND dlg) {
           TypeIn(dlg, kIdHorizontalDpi, "300");
           lumaro::dialog::ClickDlgItem(dlg, IDOK);
         }, 20000);
         ClickItem(kIdAdvanced);
       },
       {"Modified 1"}, ""},
      {"width 850 resampled",
       [this] { TypeInto(kIdWidthPixels, "850"); },
       {"Begin 1", "Changed 2", "Diagonal 1390", "End 1 900200"}, "KitSize 850 1100 3"},
      {"Off (Graphics) resizes plainly",
       [this] {
         lumaro::dialog::SetModalResponder([](HWND dlg) {
           lumaro::dialog::ClickDlgItem(dlg, kIdResampleOff);
           lumaro::dialog::ClickDlgItem(dlg, IDOK);
         }, 20000);
         ClickItem(kIdAdvanced);
         // Checked before the width is typed: OK in Advanced has already stored the flag, which
         // later turns the last argument of KitSize from 3 into 1.
         EXPECT_EQ(Resize()->m_bResample, 0);
         TypeInto(kIdWidthPixels, "850");
       },
       {"Begin 1", "Changed 2", "Diagonal 1390", "End 1 900200"}, "KitSize 850 1100 1"},
      {"Cancel in Advanced keeps the resolutions and the flag",
       [this] {
         lumaro::dialog::SetModalResponder([](HWND dlg) {
           // Cancel has to drop both edits made here, the resolution and the Off choice. The OK
           // that follows then finds nothing changed and records no call.
           TypeIn(dlg, kIdVerticalDpi, "99999");
           lumaro::dialog::ClickDlgItem(dlg, kIdResampleOff);
           lumaro::dialog::ClickDlgItem(dlg, IDCANCEL);
         }, 20000);
         ClickItem(kIdAdvanced);
         EXPECT_EQ(Resize()->m_nYResolution, 200u);
         EXPECT_EQ(Resize()->m_bResample, 1);
       },
       {}, ""},
      {"a kit failure ends the operation with it",
       [this] {
         TypeInto(kIdWidthPixels, "850");
         // Armed as the last step before OK. The failing call is still recorded, but the operation
         // ends with -1, without Changed or Diagonal, and the page keeps its size.
         KitFailNext("KitSize", kKitNoMemory);
       },
       {"Begin 1", "End -1 900200"}, "KitSize 850 1100 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOn(1700, 2200, 24, 200, 200);
    // The rows type into the pixel edits, which are hidden when the dialog opens in centimetres or
    // inches.
    ChooseUnits(kUnitsPixels);
    KitRecordCalls(1);
    c.act();
    // Removed here so that a row which opens no Advanced does not inherit the previous row's
    // answers.
    lumaro::dialog::ClearModalResponder();
    ClickItem(IDOK);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(record_.calls, c.calls);
    const std::vector<std::string> kit = KitCalls("KitSize");
    EXPECT_EQ(kit.empty() ? std::string() : kit.back(), c.kit);
    // A completed resize records four calls, a failed one two, a change of resolution one and a
    // cancel none, so more than two means the page has the new size.
    const bool resized = !c.calls.empty() && c.calls.size() > 2;
    EXPECT_EQ(record_.page.width, resized ? 850 : 1700);
    EXPECT_EQ(record_.page.height, resized ? 1100 : 2200);
    if (std::string(c.what).rfind("only the resolution", 0) == 0) {
      EXPECT_EQ(record_.page.x_resolution, 300);
    }
  }
}

TEST_F(ResizeDialogTest, NoPageClosesAsCancel) {
  OpenColourPage();
  // The source yields a null pointer, as when there is no page to work on. The command must then
  // leave no window, no pointer in the pane and no live dialog object.
  docscope::adjust::SetPageOpsSource([] { return std::unique_ptr<PageOps>(); });
  Command(kCmdResize);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Pane()->m_pAdjustDlg, nullptr);
  EXPECT_EQ(CAdjustDlg::LiveCount(), 0);
}

// The resized page saved by the kit and read by ImageMagick: its size and
// resolution, and its pixels against ImageMagick's own resize of the input.
TEST_F(ResizeDialogTest, SavedPageJudgedByImageMagick) {
  // The viewer is given this Windows path, while the shell commands use what Host makes of it.
  const std::string input = std::string(kImageDir) + "\\LETTER.TIF";
  // The gradient tests smooth areas and the yellow and red shapes hard edges, where interpolating
  // and picking pixels differ most.
  ASSERT_TRUE(Shell("convert -size 1700x2200 gradient:white-navy -fill yellow -draw 'rectangle 300,400 1200,1100' "
                    "-fill red -draw 'circle 850,1700 850,1950' -type TrueColor "
                    "-density 200 -units PixelsPerInch -compress none '" + Host(input) + "'"));
  struct Case {
    const char* what;
    bool resample;
  } cases[] = {{"resampled", true}, {"plain", false}};
  ASSERT_TRUE(Start("\"" + input + "\""));
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second case needs the original page again; 50 percent of the 850 left by the first would
    // give 425.
    if (!c.resample) {
      Command(kCmdUndo);
      ASSERT_EQ(ActiveDoc()->GetPageBitmap()->width, 1700);
    }
    Command(kCmdResize);
    ASSERT_NE(Resize(), nullptr);
    lumaro::dialog::SetModalResponder([&c](HWND dlg) {
      // Half the resolution with half the pixels keeps the size on paper: 1700 / 200 and 850 / 100
      // are both 8.5 inches.
      for (int id : {kIdHorizontalDpi, kIdVerticalDpi}) {
        TypeIn(dlg, id, "100");
      }
      lumaro::dialog::ClickDlgItem(dlg, c.resample ? kIdResampleOn : kIdResampleOff);
      lumaro::dialog::ClickDlgItem(dlg, IDOK);
    }, 20000);
    ClickItem(kIdAdvanced);
    lumaro::dialog::ClearModalResponder();
    TypeInto(kIdWidthPercent, "50");
    ClickItem(IDOK);
    ASSERT_EQ(Dialog(), nullptr);
    const std::string saved = std::string(kImageDir) + "\\SAVED" + (c.resample ? "A" : "B") + ".TIF";
    ASSERT_EQ(KitSaveFile(saved.c_str(), ActiveDoc()->GetPageBitmap(), kKitFormatTiff, 24, 0), kKitSuccess);
    // The process id keeps the temporary files of runs at the same time apart.
    const std::string out = "/tmp/lumaro_resize_" + std::to_string(getpid());
    ASSERT_TRUE(Shell("identify -format '%w %h %x %y' '" + Host(saved) + "' >" + out));
    std::string line;
    std::getline(std::ifstream(out), line);
    EXPECT_EQ(line, "850 1100 100 100");
    const std::string reference = out + ".png";
    // The exclamation mark forces exactly 850 x 1100. -resize filters neighbouring pixels and
    // -sample picks single ones, matching the two modes.
    ASSERT_TRUE(Shell("convert '" + Host(input) + "' " + (c.resample ? "-resize" : "-sample") +
                      " '850x1100!' '" + reference + "'"));
    if (c.resample) {
      // compare prints its metric on the error stream and exits with a nonzero status when the
      // images differ, so the number is read from the file and the status is not asserted.
      Shell("compare -metric PSNR '" + Host(saved) + "' '" + reference + "' null: 2>" + out);
      double psnr = 0;
      std::ifstream(out) >> psnr;
      EXPECT_GE(psnr, 30.0);
    } else {
      Shell("compare -metric AE -fuzz 2% '" + Host(saved) + "' '" + reference + "' null: 2>" + out);
      long differing = -1;
      std::ifstream(out) >> differing;
      EXPECT_GE(differing, 0);
      // The limit is 46750 pixels, 5 percent of the page, counting just those that differ by more
      // than the 2 percent fuzz.
      EXPECT_LT(differing, 850 * 1100 / 20) << "nearest positions may round apart on a few rows and columns";
    }
    std::remove(out.c_str());
    std::remove(reference.c_str());
  }
}

}  // namespace
}  // namespace docscope_test
