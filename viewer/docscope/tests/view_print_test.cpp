// The image view's printing on the engine's recording driver at 600 dpi: a
// page too large for the printable area asks once a run whether to fit it
// (answered in the suite's message box as a person would), -k fits it
// without asking; annotation objects are burned into the printed copy in
// colour and the page itself is left as it was; a page that does not load
// prints blank and is said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/print_dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxres.h"
#include "platform/framework/print_preview.h"
#include "platform/kernel/message_box.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/print/page_order.h"
#include "viewer/docscope/tests/box_answers.h"
#include "viewer/docscope/tests/recording_printer.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {
namespace {

// Must be the same name as in the default-device entry written by SetUp, or the viewer would print
// to a printer other than the one these tests configure.
constexpr char16_t kPrinter[] = u"Lumaro Recorder";

// Puts the recording driver behind the default printer for each test, so a print command runs to
// its end without paper and the test can look at the last page and the log of driver calls.
class ViewPrintTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // Comes before the three function pointers are copied, as they are filled by loading the
    // driver. A failed load stops the test here.
    ASSERT_TRUE(driver_.Load());
    page_ = driver_.page;
    log_ = driver_.log;
    clear_ = driver_.clear;
    ASSERT_TRUE(RecordingDriver::AddPrinter(kPrinter));
    // The default printer is this profile entry, in the form name, driver, port. Direct printing
    // asks for no printer, so it depends on it.
    WriteProfileString("windows", "device", "Lumaro Recorder,winspool,FILE:");
    // A starting size for tests that do not choose one: 4800 by 6400 pixels at 600 dpi, 8 by about
    // 10.7 inches.
    SetPrinter("4800,6400", 600);
  }
  void TearDown() override {
    // The responders hold references to locals of the test body, which are gone by now, also when
    // an assertion ended the body early. They have to be removed before the viewer is taken down
    // and can show another box.
    lumaro::dialog::ClearModalResponder();
    ViewerTest::TearDown();
  }

  // The printable area ("width,height" in printer pixels) and the resolution.
  static void SetPrinter(const std::string& area, DWORD dpi) { RecordingDriver::SetPrinter(kPrinter, area, dpi); }

  // The last page the driver received.
  struct Sheet {
    int width = 0, height = 0;
    // Points to the driver's pixels, three bytes each, row after row from the top. The sheet does
    // not own them, so it is fetched again after another print run.
    const std::uint8_t* rgb = nullptr;
    // Does no range check: x and y must lie within width and height. The row offset is computed as
    // size_t because a 600-dpi page comes to tens of millions of bytes.
    const std::uint8_t* At(int x, int y) const { return rgb + (static_cast<std::size_t>(y) * width + x) * 3; }
    // All three channels must be below 128, so a yellow note with high red and green does not
    // count as ink.
    bool Dark(int x, int y) const { return At(x, y)[0] < 128 && At(x, y)[1] < 128 && At(x, y)[2] < 128; }
    // The inked extent: one past the last dark column of row `y` and the last dark row of column `x`.
    int InkRight(int y) const {
      // Keeps the last dark column and does not stop at the first gap, so the white band inside a
      // black page does not shorten the extent. A row without ink gives 0.
      int right = 0;
      for (int x = 0; x < width; ++x) right = Dark(x, y) ? x + 1 : right;
      return right;
    }
    int InkBottom(int x) const {
      int bottom = 0;
      for (int y = 0; y < height; ++y) bottom = Dark(x, y) ? y + 1 : bottom;
      return bottom;
    }
    // The first column of row `y` that is not dark.
    int FirstGap(int y) const {
      for (int x = 0; x < width; ++x)
        if (!Dark(x, y)) return x;
      // A row that is dark throughout gives the width, which is no column of the sheet.
      return width;
    }
    // The sheet as a PNG for a person to look at (through ImageMagick).
    bool WritePng(const std::string& host_png) const {
      const std::string ppm = host_png + ".ppm";
      {
        // The stream lives in its own block so that the file is flushed and closed before the
        // converter reads it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(rgb), static_cast<std::streamsize>(width) * height * 3);
      }
      return ViewerTest::Shell("convert '" + ppm + "' '" + host_png + "' && rm -f '" + ppm + "'");
    }
    bool Blank() const {
      // Stricter than the absence of dark pixels: a single channel value other than 255 makes the
      // sheet not blank.
      for (int i = 0; i < width * height * 3; ++i)
        if (rgb[i] != 255) return false;
      return true;
    }
  };
  // Gives a sheet with null pixels when there is no page to fetch, so callers assert rgb before
  // they read any pixel.
  Sheet LastSheet() const {
    Sheet sheet;
    sheet.rgb = page_ ? page_(&sheet.width, &sheet.height) : nullptr;
    return sheet;
  }
  int LogCount(const std::string& entry) const { return driver_.LogCount(entry); }

  RecordingDriver driver_;
  RecordingDriver::PageFn page_ = nullptr;
  RecordingDriver::LogFn log_ = nullptr;
  RecordingDriver::ClearFn clear_ = nullptr;
};

TEST_F(ViewPrintTest, APageLargerThanThePrintableAreaAsksOnceARunWhetherToFitIt) {
  // Two black letter pages at 300 dpi, 5100 x 6600 on the 600-dpi printer,
  // with a white band from column 2000: on paper at 4000, or at 3560 when
  // fitted to 89 % (4539 x 5874, its right then still cut at a 4500 area).
  CreateDirectory("C:\\FAX", nullptr);
  // The band is 10 columns wide, 2000 to 2009, over the whole height. It marks a known column on a
  // black page, so its place on paper tells the scale used.
  const std::string page = "\\( -size 2550x3300 xc:black -fill white -draw 'rectangle 2000,0 2009,3299' \\)";
  // The same page twice: one question for two sheets shows that the answer is kept for the run,
  // and the last sheet shows that it still holds on page 2.
  ASSERT_TRUE(Shell("convert " + page + " " + page + " -monochrome -density 300 -units PixelsPerInch "
                    "-compress Group4 '" + Host("C:\\FAX\\BIG.TIF") + "'"));
  struct Case {
    const char* what;
    const char* area;
    const char* answer;  // the button pressed, or none
    const char* options;
    int prompts;
    // The doubled page is 5100 x 6600. Against 4500 it is 600 over, 11.7 % of its width, taken as
    // 11, so it is scaled to 89 %: the band moves to 4000 * 0.89 = 3560 and the bottom to 6600 *
    // 0.89 = 5874. The width becomes 4539, still 39 more than the area, so the ink ends at 4500.
    int band, right, bottom;  // the white band's first column and the ink's extent on the sheet
  } cases[] = {
      {"5 and 3 % over: no question, cut at the area", "4800,6400", nullptr, "", 0, 4000, 4800, 6400},
      {"11 and 9 % over, Fit To Page: 89 %", "4500,6000", "Fit To Page", "", 1, 3560, 4500, 5874},
      {"11 and 9 % over, Ignore: cut at the area", "4500,6000", "Ignore", "", 1, 4000, 4500, 6000},
      {"-k fits without asking", "4500,6000", nullptr, "-k ", 0, 3560, 4500, 5874},
  };
  for (const Case& c : cases) {
    SetPrinter(c.area, 600);
    int prompts = 0;
    std::vector<std::string> texts;
    bool main_disabled = false;
    // Set before the viewer starts, because the question runs its own message loop inside the
    // print command and the test cannot act until that returns. With no answer given, an
    // unexpected box is only counted.
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          ++prompts;
          texts = BoxTexts(dialog);
          main_disabled = App().m_pMainWnd && !IsWindowEnabled(App().m_pMainWnd->m_hWnd);
          if (c.answer) PressLabelled(dialog, c.answer);
        },
        20000);
    ASSERT_TRUE(Start(std::string(c.options) + "\"C:\\FAX\\BIG.TIF\"")) << c.what;
    CViewrDoc* doc = ActiveDoc();
    ASSERT_NE(doc, nullptr) << c.what;
    ASSERT_EQ(doc->m_nPageCount, 2) << c.what;
    // Drops what the driver logged so far, so the two pages counted below belong to this run.
    clear_();
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(prompts, c.prompts) << c.what << ": one question for both pages";
    EXPECT_EQ(LogCount("SendPage"), 2) << c.what;
    const Sheet sheet = LastSheet();
    ASSERT_TRUE(sheet.rgb) << c.what;
    // Row 100 lies in the black page at either scale. One pixel of tolerance allows for rounding
    // in the scaling; the ink's extents below have to match exactly.
    EXPECT_NEAR(sheet.FirstGap(100), c.band, 1) << c.what;
    EXPECT_EQ(sheet.InkRight(100), c.right) << c.what;
    EXPECT_EQ(sheet.InkBottom(100), c.bottom) << c.what;
    if (c.prompts) {
      // Joins the box's texts with a bar after each, so a button is found as a whole text, as in
      // "|Ignore|", and not as a word within the message.
      const std::string all = [&] {
        std::string joined;
        for (const std::string& t : texts) joined += t + "|";
        return joined;
      }();
      EXPECT_NE(all.find("Image Viewer"), std::string::npos) << all;
      EXPECT_NE(all.find("The image is larger than the printable area.  Selecting 'Fit To Page'"), std::string::npos)
          << all;
      EXPECT_NE(all.find("will only print the portion of the image within the print area."), std::string::npos)
          << all;
      EXPECT_NE(all.find("|Fit To Page|"), std::string::npos) << all;
      EXPECT_NE(all.find("|Ignore|"), std::string::npos) << all;
      (void)main_disabled;
    }
    ASSERT_TRUE(App().m_pMainWnd);
    EXPECT_TRUE(IsWindowEnabled(App().m_pMainWnd->m_hWnd)) << c.what << ": the end of printing enables the main window";
    EXPECT_EQ(doc->m_nCurrentPage, 1) << c.what << ": the page current before printing is current again";
    // The responder refers to this round's variables, so it is removed before they go out of scope
    // and the next round sets its own.
    lumaro::dialog::ClearModalResponder();
    // Each case opens the file in a freshly started viewer, so an answer given in one run cannot
    // carry over to the next.
    Stop();
  }
}

TEST_F(ViewPrintTest, AStickyNoteAndATextAreBurnedIntoThePrintedCopyOfAOneBitPage) {
  // Exactly the 600 x 800 page at 300 dpi doubled to 600 dpi. The page fits, so nothing asks about
  // its size, and a page place times two is its place on the sheet.
  SetPrinter("1200,1600", 600);
  CreateDirectory("C:\\FAX", nullptr);
  ASSERT_TRUE(Shell("convert -size 600x800 xc:white -fill black -draw 'rectangle 20,700 580,760' -monochrome "
                    "-density 300 -units PixelsPerInch -compress Group4 '" + Host("C:\\FAX\\NOTE.TIF") + "'"));
  ASSERT_TRUE(Start("\"C:\\FAX\\NOTE.TIF\""));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  auto* note = new CDrawText(CRect(100, 100, 300, 200), 1.0f);
  note->m_nTextKind = kTextSticky;
  note->m_bBrush = TRUE;
  // A Windows colour value holds red in the lowest byte, so 0x00FFFF is red 255, green 255, blue
  // 0: yellow.
  note->m_logbrush.lbColor = 0x00FFFF;
  doc->AddObject(note);
  auto* text = new CDrawText(CRect(100, 400, 500, 520), 1.0f);
  // With neither brush nor pen the object has no background or frame, so the dark pixels counted
  // in its area later are letters.
  text->m_bBrush = FALSE;
  text->m_bPen = FALSE;
  text->SetText("HELLO", 1);
  doc->AddObject(text);
  KitBitmap* page = doc->GetPageBitmap();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->bits_per_pixel, 1);
  // Copies the page's packed bits row by row, rounding the width up to whole bytes: 600 pixels are
  // 75 bytes. It makes a snapshot that a later change of the bitmap does not touch.
  auto rows = [](const KitBitmap* bitmap) {
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap->width + 7) / 8);
    for (int y = 0; y < bitmap->height; ++y) {
      KitGetRow(bitmap, row.data(), y, static_cast<int>(row.size()));
      all.insert(all.end(), row.begin(), row.end());
    }
    return all;
  };
  // Taken after both objects were added and before printing, so a difference afterwards could come
  // only from the print run.
  const std::vector<std::uint8_t> before = rows(page);

  Command(ID_FILE_PRINT_DIRECT);
  const Sheet sheet = LastSheet();
  ASSERT_TRUE(sheet.rgb);
  ASSERT_GE(sheet.width, 1200);
  EXPECT_TRUE(sheet.WritePng(Host("C:\\NOTE_PRINTED.PNG")));
  // The note at twice its page place, (200,200)-(600,400): yellow.
  const std::uint8_t* inside = sheet.At(400, 300);
  // (400,300) is the middle of the note on the sheet. High red and green with low blue is yellow;
  // a copy kept at one bit per pixel could give only black or white here.
  EXPECT_GT(inside[0], 200);
  EXPECT_GT(inside[1], 200);
  EXPECT_LT(inside[2], 80) << "the note keeps its colour on paper";
  // The text's letters within (200,800)-(1000,1040): black.
  int dark = 0;
  for (int y = 800; y < 1040; ++y)
    for (int x = 200; x < 1000; ++x) dark += sheet.Dark(x, y) ? 1 : 0;
  EXPECT_GT(dark, 500) << "the text's letters";
  // The page's own bar, 2x: black; beside it white.
  EXPECT_TRUE(sheet.Dark(600, 1460));
  // Row 1200 is page row 600, below the text, which ends at 1040 on the sheet, and above the bar,
  // which starts at 1400.
  EXPECT_FALSE(sheet.Dark(600, 1200));

  // The same pointer as before printing: the document still holds its own bitmap and not the
  // coloured copy. It also has to hold before the old pointer is read again below.
  ASSERT_EQ(doc->GetPageBitmap(), page);
  EXPECT_EQ(page->bits_per_pixel, 1) << "the page itself stays one-bit";
  EXPECT_TRUE(rows(page) == before) << "the objects went into a copy only";
}

TEST_F(ViewPrintTest, PrintPreviewShowsEachPageFittedWithoutAskingAndCloses) {
  // The overflowing pages of the fit case (11 and 9 % over a 4500 x 6000
  // area): a preview fits them without a question, so the band at column
  // 2000 of 2550 lands at 3560 of the page's 4500 printer pixels.
  SetPrinter("4500,6000", 600);
  CreateDirectory("C:\\FAX", nullptr);
  const std::string one = "\\( -size 2550x3300 xc:black -fill white -draw 'rectangle 2000,0 2009,3299' \\)";
  // White with its top 200 rows black, the opposite of page 1 at mid-height, so the preview's
  // pixels tell which page is shown.
  const std::string two = "\\( -size 2550x3300 xc:white -fill black -draw 'rectangle 0,0 2549,199' \\)";
  ASSERT_TRUE(Shell("convert " + one + " " + two + " -monochrome -density 300 -units PixelsPerInch "
                    "-compress Group4 '" + Host("C:\\FAX\\BIG.TIF") + "'"));
  // Counts over the whole test. It must stay 0 through the preview and become 1 only when the
  // pages go to paper; Ignore answers that one question.
  int prompts = 0;
  lumaro::dialog::SetModalResponder(
      [&](HWND box) {
        ++prompts;
        PressLabelled(box, "Ignore");
      },
      20000);
  ASSERT_TRUE(Start("\"C:\\FAX\\BIG.TIF\""));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_nPageCount, 2);
  const HWND main = App().m_pMainWnd->m_hWnd;
  const HWND mdi_client = static_cast<CMDIFrameWnd*>(App().m_pMainWnd)->m_hWndMDIClient;
  ASSERT_TRUE(IsWindowVisible(mdi_client));
  // The log is not cleared again in this test, so the two pages counted at the end also show that
  // neither preview sent one.
  clear_();

  Command(ID_FILE_PRINT_PREVIEW);
  CPreviewView* preview = CPreviewView::Current();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(prompts, 0) << "a preview never asks";
  EXPECT_EQ(LogCount("SendPage"), 0) << "nothing goes to paper";
  EXPECT_EQ(preview->GetPrinterPageSize().cx, 4500);
  EXPECT_EQ(preview->GetPrinterPageSize().cy, 6000);
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels = BitmapPixels(preview->GetPageBitmap(), &width, &height);
  ASSERT_GT(width, 100);
  // Looks only at the lowest byte of a pixel, which is enough for black and white. It refers to
  // the pixels and the width, so it reads the new page once they are fetched again for page 2.
  const auto dark = [&](int x, int y) { return (pixels[static_cast<std::size_t>(y) * width + x] & 0xFF) < 128; };
  const int row = height / 4;
  int gap = 0;
  while (gap < width && dark(gap, row)) ++gap;
  // The expected column scaled to the preview's size: a preview 450 pixels wide would have the
  // band at 3560 * 450 / 4500 = 356. Two pixels of tolerance cover the shrinking.
  EXPECT_NEAR(gap, 3560 * width / 4500, 2) << "fitted to 89 %, in preview pixels";
  int bottom = 0;
  // An eighth of the width is well left of the band, so the column is black down to where the
  // fitted page ends.
  for (int y = 0; y < height; ++y) bottom = dark(width / 8, y) ? y + 1 : bottom;
  EXPECT_NEAR(bottom, 5874 * height / 6000, 2);
  EXPECT_TRUE(lumaro::dialog::WriteWindowImage(main, Host("C:\\VIEWER_PREVIEW.PNG")));
  EXPECT_FALSE(IsWindowVisible(mdi_client)) << "the preview takes the frame's place";

  // Next Page as a person clicks it: page 2 (a bar at its top), and Next greys.
  ASSERT_TRUE(PressLabelled(preview->m_hWnd, "Next Page"));
  Settle();
  EXPECT_EQ(preview->GetCurrentPage(), 2u);
  pixels = BitmapPixels(preview->GetPageBitmap(), &width, &height);
  EXPECT_TRUE(dark(width / 2, 2));
  EXPECT_FALSE(dark(width / 2, height / 2));
  // Page 2 is the last, so there is nothing for Next Page to go to.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(preview->m_hWnd, static_cast<int>(AFX_ID_PREVIEW_NEXT))));
  ASSERT_TRUE(PressLabelled(preview->m_hWnd, "Prev Page"));
  Settle();
  EXPECT_EQ(preview->GetCurrentPage(), 1u);

  ASSERT_TRUE(PressLabelled(preview->m_hWnd, "Close"));
  Settle();
  EXPECT_EQ(CPreviewView::Current(), nullptr);
  EXPECT_TRUE(IsWindowVisible(mdi_client)) << "the frame's windows come back";
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  EXPECT_EQ(prompts, 0);

  // Print... in the preview closes it and prints through the print dialog.
  int asked = 0;
  lumaro::dialog::SetPrintDialogResponder([&](const lumaro::dialog::PrintDialogQuestion&) {
    ++asked;
    // A choice left at its defaults accepts the dialog and prints both pages.
    return std::optional<lumaro::dialog::PrintDialogChoice>(lumaro::dialog::PrintDialogChoice{});
  });
  Command(ID_FILE_PRINT_PREVIEW);
  ASSERT_NE(CPreviewView::Current(), nullptr);
  ASSERT_TRUE(PressLabelled(CPreviewView::Current()->m_hWnd, "Print..."));
  Settle();
  // Removed at once, since the responder refers to the local counter.
  lumaro::dialog::SetPrintDialogResponder(nullptr);
  EXPECT_EQ(CPreviewView::Current(), nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(LogCount("SendPage"), 2);
  EXPECT_EQ(prompts, 1) << "on paper the run asks";
}

// Page 2 of three made unreadable: its strip offsets point past the file's end.
constexpr const char* kBreakSecondPage = R"PY(
import struct, sys
path = sys.argv[1]
b = bytearray(open(path, 'rb').read())
assert b[:2] == b'II'
ifd = struct.unpack_from('<I', b, 4)[0]
ifd = struct.unpack_from('<I', b, ifd + 2 + 12 * struct.unpack_from('<H', b, ifd)[0])[0]
n = struct.unpack_from('<H', b, ifd)[0]
for i in range(n):
    at = ifd + 2 + 12 * i
    tag, kind, count, value = struct.unpack_from('<HHII', b, at)
    if tag == 273:
        size = 4 if kind == 4 else 2
        fmt = '<I' if kind == 4 else '<H'
        if count * size <= 4:
            struct.pack_into(fmt, b, at + 8, len(b) + 4096 if kind == 4 else 0xFFF0)
        else:
            for k in range(count):
                struct.pack_into(fmt, b, value + k * size, len(b) + 4096 if kind == 4 else 0xFFF0)
open(path, 'wb').write(b)
)PY";

// The script follows the first page's directory to the second and overwrites its strip offsets:
// file length + 4096 for 4-byte offsets, 0xFFF0 for 2-byte ones. The chain of directories stays
// whole, so the viewer still counts three pages and fails only when it loads page 2.
TEST_F(ViewPrintTest, APageThatDoesNotLoadPrintsBlankAndIsSaidOnce) {
  // At 300 dpi the 600 x 800 pages print one to one, so the rows checked below are page rows.
  SetPrinter("600,800", 300);
  CreateDirectory("C:\\FAX", nullptr);
  const std::string path = Host("C:\\FAX\\BROKEN.TIF");
  // Page 1 has a bar at the top, page 3 one at the bottom, and page 2 would be black if it loaded.
  // A sheet that repeats a neighbour or shows the real page 2 therefore differs from a blank one.
  ASSERT_TRUE(Shell("convert \\( -size 600x800 xc:white -fill black -draw 'rectangle 0,0 599,99' \\) "
                    "\\( -size 600x800 xc:black \\) "
                    "\\( -size 600x800 xc:white -fill black -draw 'rectangle 0,700 599,799' \\) "
                    "-monochrome -density 300 -units PixelsPerInch -compress Group4 '" + path + "'"));
  {
    // The block closes the script file before python3 runs it.
    std::ofstream script(Host("C:\\FAX\\break.py"));
    script << kBreakSecondPage;
  }
  ASSERT_TRUE(Shell("python3 '" + Host("C:\\FAX\\break.py") + "' '" + path + "'"));
  ASSERT_TRUE(Start("\"C:\\FAX\\BROKEN.TIF\""));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_nPageCount, 3);

  // Every page: three sheets, the last one page 3's (its bar at the bottom).
  Reports().clear();
  clear_();
  Command(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(LogCount("SendPage"), 3);
  ASSERT_EQ(Reports().size(), 1u) << "said once";
  EXPECT_EQ(Reports()[0].location, 0);
  Sheet sheet = LastSheet();
  ASSERT_TRUE(sheet.rgb);
  // Row 750 lies in page 3's bar, 700 to 799; row 50 lies in page 1's, 0 to 99, and must be white.
  EXPECT_TRUE(sheet.Dark(300, 750)) << "page 3";
  EXPECT_FALSE(sheet.Dark(300, 50)) << "not page 1 under page 3's number";

  // Page 2 alone, chosen in the print dialog: a blank sheet, not page 1 again.
  lumaro::dialog::SetPrintDialogResponder([](const lumaro::dialog::PrintDialogQuestion&) {
    lumaro::dialog::PrintDialogChoice choice;
    // The page numbers count only together with this range flag.
    choice.range = PD_PAGENUMS;
    choice.from_page = choice.to_page = 2;
    return std::optional<lumaro::dialog::PrintDialogChoice>(choice);
  });
  Reports().clear();
  clear_();
  Command(ID_FILE_PRINT);
  lumaro::dialog::SetPrintDialogResponder(nullptr);
  EXPECT_EQ(LogCount("SendPage"), 1);
  sheet = LastSheet();
  ASSERT_TRUE(sheet.rgb);
  // Had the view gone on drawing the page it last held, page 1's bar would be on this sheet.
  EXPECT_TRUE(sheet.Blank()) << "page 2 prints blank";
  EXPECT_EQ(Reports().size(), 1u) << "each run says it once";
  EXPECT_EQ(doc->m_nCurrentPage, 1) << "page 1, current before, is current again";
}

}  // namespace
}  // namespace docscope_test

namespace docscope_test {
namespace {

// Builds on the printing fixture but leaves the fax printer out until a test installs it, so the
// command can be tried without one.
class SendFaxTest : public ViewPrintTest {
 protected:
  // The recording driver under the fax printer's name.
  void InstallFaxPrinter() {
    // fax_name_ must be set first. Widening one char at a time is right for ASCII names only, and
    // the buffer has to live until AddPrinterW returns, as the structure points into it.
    std::u16string wide(fax_name_.begin(), fax_name_.end());
    PRINTER_INFO_2W info{};
    info.pPrinterName = wide.data();
    info.pPortName = const_cast<LPWSTR>(u"FILE:");
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro Test Driver");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    // A failed assertion here leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(printer);
    const char area[] = "600,800";
    SetPrinterDataW(printer, u"Page", REG_SZ, reinterpret_cast<const BYTE*>(area), sizeof area);
    // Kept open so that a test can change the printer's settings later; TearDown closes it, and
    // skips that when no printer was installed.
    fax_ = printer;
  }
  void TearDown() override {
    if (fax_) ClosePrinter(fax_);
    ViewPrintTest::TearDown();
  }
  // The row of page k's bar (k = 1, 2, 3) on the 300-dpi sheet.
  static int BarRow(int k) { return 100 * k + 25; }
  std::string fax_name_;
  HANDLE fax_{};
};

TEST_F(SendFaxTest, EveryPageGoesToTheFaxPrinterUnderTheFirst31CharactersOfTheTitle) {
  CreateDirectory("C:\\FAX", nullptr);
  std::string pages;
  for (int k = 1; k <= 3; ++k)
    pages += "\\( -size 600x800 xc:white -fill black -draw 'rectangle 0," + std::to_string(100 * k) + " 599," +
             std::to_string(100 * k + 50) + "' \\) ";
  // 26 letters, 10 digits and 4 characters of extension make 40, so the title is longer than the
  // 31 characters kept. Those are the letters and 01234.
  const std::string title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TIF";
  ASSERT_EQ(title.size(), 40u);
  ASSERT_TRUE(Shell("convert " + pages + "-monochrome -density 300 -units PixelsPerInch -compress Group4 '" +
                    Host("C:\\FAX\\" + title) + "'"));
  ASSERT_TRUE(Start("\"C:\\FAX\\" + title + "\""));
  // Asked of the running viewer, so it comes after Start and before InstallFaxPrinter, which uses
  // the name.
  fax_name_ = App().FaxPrinterName();
  ASSERT_FALSE(fax_name_.empty());
  ASSERT_NE(ActiveDoc(), nullptr);
  ASSERT_EQ(ActiveDoc()->m_nPageCount, 3);
  CViewrView* view = ActiveDoc()->GetViewrView();
  ASSERT_NE(view, nullptr);

  // No fax printer: no dialog, nothing printed.
  int asked = 0;
  // Here to show that the dialog is never reached: without the fax printer the command must end
  // before asking, and the counter stays 0.
  lumaro::dialog::SetPrintDialogResponder([&](const lumaro::dialog::PrintDialogQuestion&) {
    ++asked;
    return std::optional<lumaro::dialog::PrintDialogChoice>();
  });
  clear_();
  Command(docscope::kCmdSendFax);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(LogCount("SendPage"), 0);
  EXPECT_TRUE(view->m_bPrintDialog);

  InstallFaxPrinter();
  struct Case {
    const char* what;
    int from, to;         // 0: every page
    int sheets;
    // Only the last sheet can be fetched, so the page order is judged by which page's bar it
    // carries.
    int last_printed;     // the page on the last sheet
  } cases[] = {
      {"every page, in order", 0, 0, 3, 3},
      {"page 2 alone", 2, 2, 1, 2},
  };
  for (const Case& c : cases) {
    std::string preset;
    lumaro::dialog::SetPrintDialogResponder([&](const lumaro::dialog::PrintDialogQuestion& q) {
      // The printer the dialog is opened with: the fax printer, although the default one is the
      // recorder set up by the base fixture.
      preset = q.printer;
      lumaro::dialog::PrintDialogChoice choice;
      if (c.from) {
        choice.range = PD_PAGENUMS;
        choice.from_page = static_cast<WORD>(c.from);
        choice.to_page = static_cast<WORD>(c.to);
      }
      return std::optional<lumaro::dialog::PrintDialogChoice>(choice);
    });
    clear_();
    Command(docscope::kCmdSendFax);
    EXPECT_EQ(preset, fax_name_) << c.what;
    EXPECT_EQ(LogCount("SendPage"), c.sheets) << c.what;
    // The blank after the 4 closes the name, so a longer title in the log would not match.
    EXPECT_EQ(LogCount("StartDoc name=ABCDEFGHIJKLMNOPQRSTUVWXYZ01234 "), 1) << c.what << "\n" << log_();
    const Sheet sheet = LastSheet();
    ASSERT_TRUE(sheet.rgb) << c.what;
    // Checks all three bar places: the printed page's bar is dark and the other two stay white, so
    // a wrong page or two pages on one sheet would fail.
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(sheet.Dark(300, BarRow(k)), k == c.last_printed) << c.what << ": page " << k;
    EXPECT_TRUE(view->m_bPrintDialog) << c.what << ": the print dialog flag is set again";
    EXPECT_TRUE(IsWindowEnabled(App().m_pMainWnd->m_hWnd)) << c.what;
  }

  // The fax printer refuses the job: said with the framework's message, the
  // main window given back, nothing printed.
  const char fail[] = "StartDocEvent";
  // Names the driver call that is to fail. The printer is still found and the dialog accepted, so
  // the job breaks off only when it is being started.
  SetPrinterDataW(fax_, u"Fail", REG_SZ, reinterpret_cast<const BYTE*>(fail), sizeof fail);
  lumaro::dialog::SetPrintDialogResponder([](const lumaro::dialog::PrintDialogQuestion&) {
    return std::optional<lumaro::dialog::PrintDialogChoice>(lumaro::dialog::PrintDialogChoice{});
  });
  std::vector<std::string> said;
  // Takes the place of the message box and answers OK, so the command can return without a person;
  // the text is kept for the checks below.
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    said.push_back(text);
    return IDOK;
  });
  clear_();
  Command(docscope::kCmdSendFax);
  lumaro::SetMessageBoxResponder(nullptr);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Failed to start print job.");
  EXPECT_EQ(LogCount("SendPage"), 0);
  EXPECT_TRUE(IsWindowEnabled(App().m_pMainWnd->m_hWnd));
  EXPECT_TRUE(view->m_bPrintDialog);
  lumaro::dialog::SetPrintDialogResponder(nullptr);
}

// Needs no viewer or printer. Each end of the range is brought within the lowest and highest page,
// and the direction follows from the two ends: 9 to 2 among pages 1 to 3 becomes 3 to 2 and gives
// 3, 2, while 0 to 0 becomes 1 to 1 and gives page 1 once.
TEST(PrintOrderTest, ARangeIsKeptWithinThePagesAndABackwardsOnePrintsInReverse) {
  const struct {
    const char* what;
    UINT from, to;
    std::vector<UINT> pages;
  } cases[] = {
      {"every page", 1, 3, {1, 2, 3}},
      {"3 to 1: in reverse", 3, 1, {3, 2, 1}},
      {"0 to 0: the lowest page", 0, 0, {1}},
      {"past the last page: to the highest", 2, 9, {2, 3}},
      {"9 to 2: from the highest, backwards", 9, 2, {3, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(docscope::print::PagesInPrintOrder(c.from, c.to, 1, 3), c.pages) << c.what;
}

TEST_F(SendFaxTest, ReturnToSendFaxClosesAFaxPreviewOnly) {
  CreateDirectory("C:\\FAX", nullptr);
  MakeImage("C:\\FAX\\PREVIEW.TIF", 1);
  ASSERT_TRUE(Start("\"C:\\FAX\\PREVIEW.TIF\""));
  ASSERT_TRUE(App().m_pMainWnd);
  // The handle is kept by value, since the application's window object may no longer be there to
  // ask once the window has closed.
  const HWND main = App().m_pMainWnd->m_hWnd;
  Command(docscope::kCmdReturnToSendFax);
  EXPECT_TRUE(IsWindow(main)) << "not a fax preview: nothing happens";
  // Sets the start mode directly, so the same command on the same window shows that this mode
  // alone decides whether it closes.
  App().m_nStartMode = docscope::kStartFaxPreview;
  Command(docscope::kCmdReturnToSendFax);
  EXPECT_FALSE(IsWindow(main)) << "the main window closed";
}

}  // namespace
}  // namespace docscope_test
