// Printing as faxjournal asks for it: "-p -k file" prints every page of the
// file, hidden, on the default printer (the engine's test printer here) and
// the program ends; the last page the printer received holds the same ink,
// cell by cell, as the kit's own painting of that page at the printer's
// resolution.
#include <gtest/gtest.h>

#include <string>

#include "platform/windows.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/tools/frame_demo_print.h"

namespace docscope_test {
namespace {

using TestPageFn = const std::uint8_t* (*)(int* width, int* height);
using TestLogFn = const char* (*)();

// Dark pixels of one channel in each 20 x 20 cell of a `width` x `height`
// picture read by `dark(x, y)`.
template <class Dark>
std::vector<int> CellInk(int width, int height, Dark dark) {
  constexpr int kCell = 20;
  std::vector<int> cells;
  for (int cy = 0; cy + kCell <= height; cy += kCell)
    for (int cx = 0; cx + kCell <= width; cx += kCell) {
      int ink = 0;
      for (int y = cy; y < cy + kCell; ++y)
        for (int x = cx; x < cx + kCell; ++x) ink += dark(x, y) ? 1 : 0;
      cells.push_back(ink);
    }
  return cells;
}

class PrintTest : public ViewerTest {};

TEST_F(PrintTest, PrintAndExitPrintsEveryPageHiddenWithThePagesInk) {
  TestPrinterPage printer;
  ASSERT_TRUE(printer.Loaded());
  ASSERT_TRUE(InstallTestPrinter());
  HMODULE driver = GetModuleHandle("lmtdrv.dll");
  auto log = reinterpret_cast<TestLogFn>(GetProcAddress(driver, "TestLog"));
  auto last_page = reinterpret_cast<TestPageFn>(GetProcAddress(driver, "TestPage"));
  ASSERT_TRUE(log && last_page);

  // Two fax pages at 300 dpi, a page of the test printer's 680 x 880 dots each.
  CreateDirectory("C:\\FAX", nullptr);
  ASSERT_TRUE(Shell("convert -size 600x800 xc:white -fill black -draw 'rectangle 40,40 560,90' -pointsize 60 "
                    "-annotate +60+300 'PAGE ONE' -monochrome -density 300 -units PixelsPerInch -compress Group4 "
                    "\\( -size 600x800 xc:white -fill black -draw 'rectangle 40,640 300,760' -pointsize 60 "
                    "-annotate +60+400 'PAGE TWO' -monochrome -density 300 -units PixelsPerInch \\) "
                    "-compress Group4 '" + Host("C:\\FAX\\PRINT.TIF") + "'"));

  EXPECT_FALSE(Start("-p -k \"C:\\FAX\\PRINT.TIF\"")) << "print and exit: start-up ends the program";
  EXPECT_TRUE(App().m_bFitToPage);
  EXPECT_TRUE(!App().m_pMainWnd || !IsWindowVisible(App().m_pMainWnd->m_hWnd)) << "never shown";
  const std::string written = log();
  std::size_t pages = 0;
  for (std::size_t at = written.find("SendPage"); at != std::string::npos; at = written.find("SendPage", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2u) << written;

  int width = 0, height = 0;
  const std::uint8_t* rgb = last_page(&width, &height);
  ASSERT_NE(rgb, nullptr);
  ASSERT_EQ(width, 680);
  ASSERT_EQ(height, 880);

  // The kit's own painting of page 2 at 1:1 (300 dpi over 300 dpi) on a white page.
  KitFileInfo info;
  KitInitFileInfo(&info);
  KitLoadOptions second{sizeof(KitLoadOptions), 2};
  KitSetLoadOptions(&second);
  KitBitmap page;
  KitInitBitmap(&page);
  ASSERT_EQ(KitLoadFile("C:\\FAX\\PRINT.TIF", &page, 0), kKitSuccess);
  KitBitmap paper;
  KitInitBitmap(&paper);
  ASSERT_EQ(KitCreateBitmap(&paper, width, height, 24, kKitTopDown, nullptr, 0), kKitSuccess);
  KitFillBitmap(&paper, 0xFFFFFF);
  HDC dc{};
  ASSERT_EQ(KitCreateDC(&paper, &dc), kKitSuccess);
  RECT dest{0, 0, page.width, page.height};
  ASSERT_EQ(KitPaint(dc, &page, nullptr, nullptr, &dest, nullptr, SRCCOPY), kKitSuccess);
  KitDeleteDC(dc);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  std::vector<std::uint8_t> painted(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    KitGetRow(&paper, row.data(), y, static_cast<int>(row.size()));
    for (int x = 0; x < width; ++x) painted[static_cast<std::size_t>(y * width + x)] = row[static_cast<std::size_t>(x) * 3];
  }
  const auto printed_ink = CellInk(width, height, [&](int x, int y) { return rgb[(y * width + x) * 3] < 128; });
  const auto kit_ink = CellInk(width, height, [&](int x, int y) { return painted[static_cast<std::size_t>(y * width + x)] < 128; });
  ASSERT_EQ(printed_ink.size(), kit_ink.size());
  int inked = 0;
  for (std::size_t i = 0; i < kit_ink.size(); ++i) {
    EXPECT_NEAR(printed_ink[i], kit_ink[i], 20) << "cell " << i;
    inked += kit_ink[i] > 0 ? 1 : 0;
  }
  EXPECT_GT(inked, 50) << "page 2's bar and text";
  KitFreeBitmap(&page);
  KitFreeBitmap(&paper);
}

}  // namespace
}  // namespace docscope_test
