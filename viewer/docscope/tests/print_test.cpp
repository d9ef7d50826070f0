// Printing as faxjournal asks for it: "-p -k file" prints every page of the
// file, hidden, on the default printer (the simulated printer through the
// graphics driver, its port a file) and the program ends; the PCL of the
// last page, decoded by the tests' raster reader, holds the same ink, cell
// by cell, as the kit's own painting of that page at the printer's
// resolution.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/windows.h"
#include "printing/testsupport/device_install.h"
#include "printing/testsupport/port_pages.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {
namespace {

constexpr const char* kPortFile = "C:\\VIEWPRN.PRN";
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
  ASSERT_TRUE(testsupport::InstallGraphicsDriverPrinter(u"Lumaro 5300", u"C:\\VIEWPRN.PRN", SIM_QXC_PATH,
                                                        "C:\\SIM.QXC"));

  // Two fax pages at 300 dpi, the printer's own resolution.
  CreateDirectory("C:\\FAX", nullptr);
  ASSERT_TRUE(Shell("convert -size 600x800 xc:white -fill black -draw 'rectangle 40,40 560,90' -pointsize 60 "
                    "-annotate +60+300 'PAGE ONE' -monochrome -density 300 -units PixelsPerInch -compress Group4 "
                    "\\( -size 600x800 xc:white -fill black -draw 'rectangle 40,640 300,760' -pointsize 60 "
                    "-annotate +60+400 'PAGE TWO' -monochrome -density 300 -units PixelsPerInch \\) "
                    "-compress Group4 '" + Host("C:\\FAX\\PRINT.TIF") + "'"));

  EXPECT_FALSE(Start("-p -k \"C:\\FAX\\PRINT.TIF\"")) << "print and exit: start-up ends the program";
  EXPECT_TRUE(App().m_bFitToPage);
  EXPECT_TRUE(!App().m_pMainWnd || !IsWindowVisible(App().m_pMainWnd->m_hWnd)) << "never shown";

  std::ifstream in(Host(kPortFile), std::ios::binary);
  const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<testsupport::pcl::PortPage> pages;
  std::string error;
  ASSERT_TRUE(testsupport::pcl::ReadPortPages(port, &pages, &error)) << error;
  ASSERT_EQ(pages.size(), 2u) << "every page of the file";
  const testsupport::pcl::PortPage& printed = pages.back();
  ASSERT_GE(printed.width, 600);
  ASSERT_GE(printed.rows.size(), 800u);
  // The page's own area, where the kit painted it (any ink: the driver
  // prints the page's black as it chooses); beside it the paper is white.
  const int width = 600, height = 800;
  const auto inked = [&](int x, int y) { return printed.Inked(x, y); };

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
  const auto printed_ink = CellInk(width, height, inked);
  const auto kit_ink = CellInk(width, height, [&](int x, int y) { return painted[static_cast<std::size_t>(y * width + x)] < 128; });
  ASSERT_EQ(printed_ink.size(), kit_ink.size());
  int inked_cells = 0;
  for (std::size_t i = 0; i < kit_ink.size(); ++i) {
    EXPECT_NEAR(printed_ink[i], kit_ink[i], 20) << "cell " << i;
    inked_cells += kit_ink[i] > 0 ? 1 : 0;
  }
  int ink_beside = 0;
  for (int y = 0; y < height; y += 4)
    for (int x = width; x < printed.width; x += 4) ink_beside += inked(x, y) ? 1 : 0;
  EXPECT_EQ(ink_beside, 0) << "the page printed at its own size";
  EXPECT_GT(inked_cells, 50) << "page 2's bar and text";
  KitFreeBitmap(&page);
  KitFreeBitmap(&paper);
}

}  // namespace
}  // namespace docscope_test
