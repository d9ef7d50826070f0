// A job through the printer object library's virtual printer, which loads this
// library by its file name for the simulated printer: the bytes at the port
// decode back to the bands that went in.
#include <gtest/gtest.h>

#include <memory>

#include "printing/common/cs_mem_collection.h"
#include "printing/plugins/jobwrap/tests/pcl_raster_reader.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/tests/printer_fixture.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_device_context.h"

namespace {

int Dots(const std::vector<std::uint8_t>& row) {
  int n = 0;
  for (std::uint8_t b : row) n += __builtin_popcount(b);
  return n;
}

TEST(PrintRoad, BandsThroughTheVirtualPrinterReachThePortAsPcl) {
  lumaro::test::TestRoot root;
  printcore_test::InstallSimulatedCapabilities();
  printcore_test::DefinePrinter(u"QX Printer", u"C:\\QX.PRN");
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", u"QX Printer");
  ASSERT_EQ(error, 0);
  VirtualPrinter* vp = nullptr;
  ASSERT_EQ(VPCreate2(&printer, &vp, 0, 1), 0);
  ASSERT_NE(vp, nullptr);
  ASSERT_NE(vp->Encapsulator(), nullptr) << "jobwrap.dll was not loaded";

  std::unique_ptr<CSMemCollection> memory(new CSMemCollection);
  VPDeviceContext dc;
  dc.memory = memory.get();
  PUBLICPAGEDATA page{};
  page.orientation = 1;
  page.kResolution[0] = page.kResolution[1] = 600;
  page.colorResolution[0] = page.colorResolution[1] = 300;
  ASSERT_EQ(vp->Capabilities()->GetPrintMode(&page.printMode, GetPrintModeParams()), 0);

  std::uint32_t handle = 0;
  ASSERT_EQ(vp->OpenJob(&dc, &handle), 0);
  BITMAP_OBJ black(&dc, 64, 16, 1, 1, 0, &error, 0x00, 1);  // flat black (1 = white)
  ASSERT_EQ(error, 0);
  BITMAP_OBJ colour(&dc, 32, 8, 3, 8, 0, &error, 0xFF, 1);  // flat white
  ASSERT_EQ(error, 0);
  ASSERT_EQ(VPStartPage(vp, &dc, &page, 1, 0, 300, 600, 600), 0);
  ASSERT_EQ(VPSetGraphicsMode(vp, &dc, &page, &colour, 300, 300, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp, &dc, &page), 0);
  std::int16_t o1 = 1, o2 = 1;
  ASSERT_EQ(VPReceiveBitmaps(vp, &dc, &page, 0, 0, &colour, 300, 300, 0, 0, &black, 600, 600, &o1, &o2, 0), 0);
  ASSERT_EQ(VPReceiveBlankBand(vp, &dc, 80), 0);  // ten rows at 300 dpi
  black.FillBitmap(0xFF);
  colour.FillBitmap(0x80);  // mid grey
  ASSERT_EQ(VPReceiveBitmaps(vp, &dc, &page, 0, 18, &colour, 300, 300, 0, 36, &black, 600, 600, &o1, &o2, 0), 0);
  ASSERT_EQ(VPPageScanComplete(vp, &dc, &page, 0), 0);
  ASSERT_EQ(VPEndPage(vp, &dc, nullptr, nullptr), 0);
  ASSERT_EQ(vp->CloseJob(&dc, handle), 0);
  ASSERT_EQ(VPDestroy(vp), 0);

  const std::string port = printcore_test::ReadHostFile("C:\\QX.PRN");
  const std::vector<std::uint8_t> job(port.begin(), port.end());
  // Two black planes at 600 dpi (600 bytes each) and three colour planes at 300.
  jobwrap::test::PclRasterReader reader({600, 600, 300, 300, 300});
  ASSERT_TRUE(reader.Parse(job)) << reader.error();
  EXPECT_EQ(port.rfind("\033%-12345X\033E", 0), 0u);  // job start: entries 1 and 0
  EXPECT_NE(port.find("\033*g26W"), std::string::npos);  // black and three colours configured
  EXPECT_NE(port.find("\033*b9M"), std::string::npos);

  const auto& rows = reader.rows();
  ASSERT_EQ(rows.size(), 8u + 10 + 8);
  for (std::size_t r = 0; r < 8; ++r) {  // band 1: 64 black pixels on both black planes
    EXPECT_EQ(Dots(rows[r][0]), 64) << r;
    EXPECT_EQ(Dots(rows[r][1]), 64) << r;
    for (int p = 2; p < 5; ++p) EXPECT_EQ(Dots(rows[r][p]), 0) << r;
  }
  for (std::size_t r = 8; r < 18; ++r) {
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Dots(rows[r][p]), 0) << r;
  }
  int colourDots[5] = {};
  for (std::size_t r = 18; r < 26; ++r) {
    for (int p = 0; p < 5; ++p) colourDots[p] += Dots(rows[r][p]);
  }
  EXPECT_EQ(colourDots[0] + colourDots[1], 0);
  for (int p = 2; p < 5; ++p) EXPECT_NEAR(colourDots[p], 32 * 8 / 2, 32 * 8 * 2 / 100) << "plane " << p;
}

}  // namespace
