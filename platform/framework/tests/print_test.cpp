// Printing a document from the command line, on the engine's test driver:
// "/p" prints every page on the default printer without a dialog and the
// program ends; "/pt" prints on the printer named; a printer that does not
// exist is said, and the program still ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/framework/tests/doc_program_fixture.h"

namespace docprog {
namespace {

class PrintTest : public DocProgramTestOn<lumaro::test::PrinterTest> {};

TEST_F(PrintTest, SlashPPrintsEveryPageOnTheDefaultPrinterAndEnds) {
  WriteFile("C:\\DOCS\\seven.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  for (const char* flag : {"/p", "-p"}) {
    ClearLog();
    EXPECT_FALSE(Start(std::string(flag) + " C:\\DOCS\\seven.txt")) << flag << ": the program ends";
    EXPECT_EQ(Lines("StartDoc").size(), 1u) << flag;
    EXPECT_NE(Log().find("StartDoc name=seven.txt"), std::string::npos) << flag << "\n" << Log();
    EXPECT_EQ(Lines("StartPage").size(), 3u) << flag << ": seven lines, three a page";
    EXPECT_EQ(Lines("EndDoc").size(), 1u) << flag;
    EXPECT_EQ(CTextView::printed_pages, (std::vector<UINT>{1, 2, 3})) << flag;
    HDC dc = Create();
    CRect page(0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    DeleteDC(dc);
    EXPECT_EQ(CTextView::printed_rect, page) << flag << ": the drawing rectangle is the page";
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
  ASSERT_EQ(printed.size(), static_cast<std::size_t>(width) * height);
  // The view's page drawn on a memory DC of the page's size and format.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC screen = GetDC(HWND());
  HBITMAP surface = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(HWND(), screen);
  HGDIOBJ old = SelectObject(dc, surface);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The test driver's page is 120 x 90: lines 22 pixels apart from y 11, 6 pixels in.
  ASSERT_EQ(width, 120);
  ASSERT_EQ(height, 90);
  TextOut(dc, 6, 11, "First line", 10);
  TextOut(dc, 6, 33, "Second", 6);
  int differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, y) != printed[static_cast<std::size_t>(y) * width + x]) ++differing;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(surface);
  EXPECT_EQ(differing, 0);
  int inked = 0;
  for (COLORREF c : printed) inked += c != RGB(255, 255, 255);
  EXPECT_GT(inked, 50) << "the lines are on the page";
}

TEST_F(PrintTest, SlashPtPrintsOnTheNamedPrinter) {
  WriteFile("C:\\DOCS\\one.txt", "only\r\n");
  HANDLE second = AddPrinter(u"Second Printer", kDriver, u"LPT2:");
  ASSERT_TRUE(second);
  ClearLog();
  EXPECT_FALSE(Start("/pt C:\\DOCS\\one.txt \"Second Printer\" \"Lumaro Test Driver\" LPT2:"));
  EXPECT_EQ(Lines("StartPage").size(), 1u);
  EXPECT_NE(Log().find("device=Second Printer"), std::string::npos) << Log();
  ClosePrinter(second);
}

TEST_F(PrintTest, APrinterThatDoesNotExistIsSaidAndTheProgramEnds) {
  WriteFile("C:\\DOCS\\one.txt", "only\r\n");
  std::vector<std::string> said;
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

TEST_F(PrintTest, EightBitDevmodesConvertOrFailWhole) {
  DEVMODEA a{};
  std::memcpy(a.dmDeviceName, "Test Printer", 12);
  a.dmSize = sizeof a;
  a.dmFields = 0x1 | 0x100;  // orientation, copies
  a.dmOrientation = 2;
  a.dmCopies = 3;
  std::memcpy(a.dmFormName, "A4", 2);
  std::vector<BYTE> wide;
  ASSERT_TRUE(lumaro::gdi::WideDevmode(&a, &wide));
  ASSERT_EQ(wide.size(), sizeof(DEVMODEW));
  DEVMODEW w{};
  std::memcpy(&w, wide.data(), sizeof w);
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
    DEVMODEA b = a;
    b.dmSize = c.size;
    b.dmDriverExtra = c.extra;
    EXPECT_FALSE(lumaro::gdi::WideDevmode(&b, &wide)) << c.what;
    EXPECT_FALSE(CreateDC("WINSPOOL", "Test Printer", nullptr, &b)) << c.what;
  }
}

}  // namespace
}  // namespace docprog
