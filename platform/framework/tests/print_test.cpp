// Printing a document on the engine's test driver: from the command line
// ("/p" prints every page on the default printer without a dialog and the
// program ends; "/pt" prints on the printer named; a printer that does not
// exist is said, and the program still ends) and from the File menu through
// the print dialog and print setup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/framework/tests/doc_program_fixture.h"

using lumaro::dialog::ChooseMenuCommand;
using lumaro::dialog::PrintDialogChoice;
using lumaro::dialog::PrintDialogQuestion;

namespace docprog {
namespace {

// Runs the program's print paths against a test printer and compares the driver's log, the view's
// static records and the page's pixels with what the job should give. The printing tests write a
// document, clear the log just before the job they count, and then start the program or choose a
// menu command. A false Start means the program ended by itself, while a true one leaves it
// running for the File menu. Print dialogs are answered by a responder each menu test installs,
// and TearDown takes it away before the fixture's own cleanup.
class PrintTest : public DocProgramTestOn<lumaro::test::PrinterTest> {
 protected:
  void TearDown() override {
    // The responders capture a test's locals by reference, so one left installed would reach into
    // a finished test.
    lumaro::dialog::SetPrintDialogResponder(nullptr);
    DocProgramTestOn::TearDown();
  }
};

TEST_F(PrintTest, SlashPPrintsEveryPageOnTheDefaultPrinterAndEnds) {
  WriteFile("C:\\DOCS\\seven.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  for (const char* flag : {"/p", "-p"}) {
    // Without this the second flag would count the first flag's job as well and find two StartDoc
    // lines.
    ClearLog();
    EXPECT_FALSE(Start(std::string(flag) + " C:\\DOCS\\seven.txt")) << flag << ": the program ends";
    EXPECT_EQ(Lines("StartDoc").size(), 1u) << flag;
    EXPECT_NE(Log().find("StartDoc name=seven.txt"), std::string::npos) << flag << "\n" << Log();
    EXPECT_EQ(Lines("StartPage").size(), 3u) << flag << ": seven lines, three a page";
    EXPECT_EQ(Lines("EndDoc").size(), 1u) << flag;
    // The loop does not clear this static list, so the second flag passes only if page numbers do
    // not carry over from the first run.
    EXPECT_EQ(CTextView::printed_pages, (std::vector<UINT>{1, 2, 3})) << flag;
    // A printer DC gives the page's size, so the expected rectangle is not tied to fixed numbers.
    HDC dc = Create();
    CRect page(0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    DeleteDC(dc);
    EXPECT_EQ(CTextView::printed_rect, page) << flag << ": the drawing rectangle is the page";
    // Stop is called although Start has reported the end, so that the next flag begins with a new
    // program.
    Stop();
  }
}

TEST_F(PrintTest, ThePrintedPageHasThePixelsOfTheSameDrawingOnAMemoryDc) {
  WriteFile("C:\\DOCS\\two.txt", "First line\r\nSecond\r\n");
  ClearLog();
  EXPECT_FALSE(Start("/p C:\\DOCS\\two.txt"));
  int width = 0, height = 0;
  std::vector<COLORREF> printed = Page(&width, &height);
  ASSERT_GT(width, 0);
  // The comparison below indexes by y * width + x, so a short buffer has to end the test here.
  ASSERT_EQ(printed.size(), static_cast<std::size_t>(width) * height);
  // The view's page drawn on a memory DC of the page's size and format.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, with its first row in memory at the top of the
  // page.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC screen = GetDC(HWND());
  HBITMAP surface = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(HWND(), screen);
  // A new memory DC holds only a one-pixel monochrome bitmap, so the surface must be selected
  // before drawing. The old bitmap is kept to be put back at the end.
  HGDIOBJ old = SelectObject(dc, surface);
  RECT all{0, 0, width, height};
  // The new bitmap's bits start as zero, which is black; the white fill stands for the paper.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The test driver's page is 120 x 90: lines 22 pixels apart from y 11, 6 pixels in.
  ASSERT_EQ(width, 120);
  ASSERT_EQ(height, 90);
  // The last argument is the text's length. The first line is at y 11 and the second at 11 + 22 =
  // 33.
  TextOut(dc, 6, 11, "First line", 10);
  TextOut(dc, 6, 33, "Second", 6);
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, y) != printed[static_cast<std::size_t>(y) * width + x]) ++differing;
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(surface);
  EXPECT_EQ(differing, 0);
  // Two blank pages would also differ in no pixel, so the ink is counted to show that text was
  // really drawn.
  int inked = 0;
  for (COLORREF c : printed) inked += c != RGB(255, 255, 255);
  EXPECT_GT(inked, 50) << "the lines are on the page";
}

TEST_F(PrintTest, SlashPtPrintsOnTheNamedPrinter) {
  WriteFile("C:\\DOCS\\one.txt", "only\r\n");
  // The second printer uses the same driver on another port, so only the name in the log tells the
  // two apart. It must exist before the program starts.
  HANDLE second = AddPrinter(u"Second Printer", kDriver, u"LPT2:");
  ASSERT_TRUE(second);
  ClearLog();
  // The order after /pt is file, printer, driver, port. Names with spaces are quoted so that each
  // stays one argument.
  EXPECT_FALSE(Start("/pt C:\\DOCS\\one.txt \"Second Printer\" \"Lumaro Test Driver\" LPT2:"));
  EXPECT_EQ(Lines("StartPage").size(), 1u);
  EXPECT_NE(Log().find("device=Second Printer"), std::string::npos) << Log();
  ClosePrinter(second);
}

TEST_F(PrintTest, APrinterThatDoesNotExistIsSaidAndTheProgramEnds) {
  WriteFile("C:\\DOCS\\one.txt", "only\r\n");
  std::vector<std::string> said;
  // Stands in for the person at the message box, keeping the text and answering OK so the run is
  // not held up.
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    said.push_back(text);
    return IDOK;
  });
  ClearLog();
  EXPECT_FALSE(Start("/pt C:\\DOCS\\one.txt Nowhere drv LPT9:"));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Nowhere"), std::string::npos);
  EXPECT_TRUE(Lines("StartDoc").empty());
}

TEST_F(PrintTest, FilePrintPrintsThePagesTheDialogChooses) {
  WriteFile("C:\\DOCS\\seven.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  struct Case {
    const char* what;
    // An empty optional is the dialog cancelled; a default choice prints every page.
    std::optional<PrintDialogChoice> answer;
    std::vector<UINT> pages;
  };
  PrintDialogChoice two_to_three;
  // The range flag is what makes the two page numbers below count.
  two_to_three.range = PD_PAGENUMS;
  two_to_three.from_page = 2;
  two_to_three.to_page = 3;
  const Case cases[] = {
      {"pages 2 to 3", two_to_three, {2, 3}},
      {"all pages", PrintDialogChoice{}, {1, 2, 3}},
      {"cancelled", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    PrintDialogQuestion seen{};
    // A new responder is set for each case because it refers to that round's answer and question.
    lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion& q) {
      seen = q;
      return c.answer;
    });
    ASSERT_TRUE(Start("C:\\DOCS\\seven.txt")) << c.what;
    // Cleared after the start, so that only what the menu command prints is counted.
    ClearLog();
    CTextView::printed_pages.clear();
    ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_PRINT)) << c.what;
    EXPECT_EQ(seen.min_page, 1) << c.what;
    // Seven lines at three a page fill two pages and leave one line for a third.
    EXPECT_EQ(seen.max_page, 3) << c.what << ": the view's page count";
    EXPECT_EQ(seen.printer, "Test Printer") << c.what;
    EXPECT_EQ(CTextView::printed_pages, c.pages) << c.what;
    EXPECT_EQ(Lines("StartPage").size(), c.pages.size()) << c.what;
    // A cancelled dialog must not even open a job, so no StartDoc is expected, rather than a job
    // without pages.
    EXPECT_EQ(Lines("StartDoc").size(), c.pages.empty() ? 0u : 1u) << c.what << ": cancelled prints nothing";
    Stop();
  }
}

TEST_F(PrintTest, PrintSetupChoosesThePrinterLaterJobsUse) {
  WriteFile("C:\\DOCS\\one.txt", "only\r\n");
  HANDLE second = AddPrinter(u"Second Printer", kDriver, u"LPT2:");
  ASSERT_TRUE(second);
  std::vector<PrintDialogQuestion> seen;
  lumaro::dialog::SetPrintDialogResponder([&](const PrintDialogQuestion& q) {
    seen.push_back(q);
    PrintDialogChoice choice;
    // Only the setup answer names a printer. The later print answer leaves it unset, so the job
    // reaches the second printer only if the program kept the choice.
    if (q.setup) choice.printer = "Second Printer";
    return std::optional<PrintDialogChoice>(choice);
  });
  ASSERT_TRUE(Start("C:\\DOCS\\one.txt"));
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_PRINT_SETUP));
  // Everything logged from here on belongs to the print command, not to the setup before it.
  ClearLog();
  ASSERT_TRUE(ChooseMenuCommand(Main(), ID_FILE_PRINT));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].setup);
  EXPECT_EQ(seen[0].printer, "Test Printer");
  EXPECT_FALSE(seen[1].setup);
  EXPECT_EQ(seen[1].printer, "Second Printer") << "the printer chosen in setup";
  EXPECT_NE(Log().find("device=Second Printer"), std::string::npos) << Log();
  EXPECT_EQ(Lines("StartPage").size(), 1u);
  Stop();
  ClosePrinter(second);
}

TEST_F(PrintTest, EightBitDevmodesConvertOrFailWhole) {
  DEVMODEA a{};
  // The twelve characters are copied without a terminator; the zeroed record supplies it.
  std::memcpy(a.dmDeviceName, "Test Printer", 12);
  a.dmSize = sizeof a;
  a.dmFields = 0x1 | 0x100;  // orientation, copies
  a.dmOrientation = 2;
  a.dmCopies = 3;
  std::memcpy(a.dmFormName, "A4", 2);
  std::vector<BYTE> wide;
  ASSERT_TRUE(lumaro::gdi::WideDevmode(&a, &wide));
  // The record has no driver bytes after it, so the result is exactly one wide record.
  ASSERT_EQ(wide.size(), sizeof(DEVMODEW));
  DEVMODEW w{};
  std::memcpy(&w, wide.data(), sizeof w);
  // The size must be restated, not copied, since the two 32-character names take twice the bytes
  // in the wide record.
  EXPECT_EQ(w.dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(w.dmOrientation, 2);
  EXPECT_EQ(w.dmCopies, 3);
  EXPECT_EQ(w.dmFields, a.dmFields);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(w.dmDeviceName)), u"Test Printer");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(w.dmFormName)), u"A4");
  HDC dc = CreateDC("WINSPOOL", "Test Printer", nullptr, &a);
  EXPECT_TRUE(dc);
  DeleteDC(dc);

  struct Case {
    const char* what;
    WORD size;
    WORD extra;
  } bad[] = {
      {"shorter than its fields", 20, 0},
      {"longer than the 8-bit record", sizeof(DEVMODEA) + 4, 0},
      {"private bytes past the largest devmode", sizeof(DEVMODEA), 0xFFFF},
  };
  for (const Case& c : bad) {
    // Each bad record is the accepted one with only its two sizes changed, so a refusal can come
    // from nothing else.
    DEVMODEA b = a;
    b.dmSize = c.size;
    b.dmDriverExtra = c.extra;
    EXPECT_FALSE(lumaro::gdi::WideDevmode(&b, &wide)) << c.what;
    // The DC must be refused too, not made with the devmode left out.
    EXPECT_FALSE(CreateDC("WINSPOOL", "Test Printer", nullptr, &b)) << c.what;
  }
}

}  // namespace
}  // namespace docprog
