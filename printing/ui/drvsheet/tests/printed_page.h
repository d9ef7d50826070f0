// One page printed as a person's program would, with a devmode, to a file
// port's output "<base>.PRN": a frame round the printable area and a bar in
// its middle; then the printer's PCL raster decoded into "<base>_PAGE.PNG"
// (netpbm's pnmtopng writes it), as the sheet of paper comes out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "printing/testsupport/raster_page_png.h"

namespace drvsheet_test {

struct PrintedPage {
  int physicalWidth = 0, physicalHeight = 0;
  int width = 0, height = 0;  // printable, device pixels
  std::size_t rows = 0;       // raster rows the printer received
};

using testsupport::pcl::DecodeRasterPage;

inline bool PrintFramePage(const lumaro::test::TestRoot& root, const char16_t* printer, const DEVMODEW* devmode,
                           const std::string& base, PrintedPage* page) {
  HDC dc = CreateDCW(u"WINSPOOL", printer, nullptr, devmode);
  if (!dc) return false;
  const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  page->width = width;
  page->height = height;
  page->physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
  page->physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  const std::string prn = base + ".PRN";
  const std::u16string output(prn.begin(), prn.end());
  DOCINFOW info{sizeof(DOCINFOW), u"Driver settings", output.c_str(), nullptr, 0};
  bool ok = StartDocW(dc, &info) > 0 && StartPage(dc) > 0;
  if (ok) {
    PatBlt(dc, 0, 0, width, 40, BLACKNESS);
    PatBlt(dc, 0, height - 40, width, 40, BLACKNESS);
    PatBlt(dc, 0, 0, 40, height, BLACKNESS);
    PatBlt(dc, width - 40, 0, 40, height, BLACKNESS);
    PatBlt(dc, width / 4, height / 3, width / 2, height / 3, BLACKNESS);
    ok = EndPage(dc) > 0 && EndDoc(dc) > 0;
  }
  DeleteDC(dc);
  if (!ok) return false;

  std::ifstream in(root.HostPath(prn), std::ios::binary);
  const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The sheet's raster width: a landscape page is printed turned onto the
  // portrait sheet, so its rows are as wide as the page is high.
  const int rasterWidth = width > height ? height : width;
  return DecodeRasterPage(root, port, 0, rasterWidth, base + "_PAGE.PNG", &page->rows) != std::string::npos;
}

}  // namespace drvsheet_test
