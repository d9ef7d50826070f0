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
#include "printing/testsupport/pcl_raster_reader.h"

namespace drvsheet_test {

struct PrintedPage {
  int physicalWidth = 0, physicalHeight = 0;
  int width = 0, height = 0;  // printable, device pixels
  std::size_t rows = 0;       // raster rows the printer received
};

// Decodes the printer's PCL raster page that starts at or after `from` in
// the port's bytes into the PNG at the Windows path `png`; where the page
// ends, or npos when there is none.
inline std::size_t DecodeRasterPage(const lumaro::test::TestRoot& root, const std::string& port, std::size_t from,
                                    int rasterWidth, const std::string& png, std::size_t* rowCount = nullptr) {
  const std::size_t at = port.find("\033*g", from), end = port.find("\033*rC", at == std::string::npos ? from : at);
  if (at == std::string::npos || end == std::string::npos) return std::string::npos;
  // Black at 600 dpi (two planes, twice the bytes), colour at 300.
  const std::size_t colour = (static_cast<std::size_t>(rasterWidth) + 7) / 8,
                    black = (2 * static_cast<std::size_t>(rasterWidth) + 7) / 8;
  testsupport::pcl::PclRasterReader reader({black, black, colour, colour, colour});
  EXPECT_TRUE(reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(at),
                                                     port.begin() + static_cast<std::ptrdiff_t>(end))))
      << reader.error();
  const auto& rows = reader.rows();
  if (rowCount) *rowCount = rows.size();
  const std::string ppm = root.HostPath(png + ".ppm"), out = root.HostPath(png);
  {
    std::ofstream file(ppm, std::ios::binary);
    file << "P6\n" << rasterWidth << " " << rows.size() << "\n255\n";
    for (const auto& row : rows)
      for (int x = 0; x < rasterWidth; ++x) {
        auto dot = [&](std::size_t plane, int i) {
          const auto& bytes = row[plane];
          return static_cast<std::size_t>(i / 8) < bytes.size() && (bytes[static_cast<std::size_t>(i / 8)] & (0x80 >> (i % 8)));
        };
        const bool k = dot(0, 2 * x) || dot(1, 2 * x), c = dot(2, x), m = dot(3, x), y = dot(4, x);
        const char rgb[3] = {static_cast<char>(k || c ? 0 : 255), static_cast<char>(k || m ? 0 : 255),
                             static_cast<char>(k || y ? 0 : 255)};
        file.write(rgb, 3);
      }
  }
  if (std::system(("pnmtopng '" + ppm + "' > '" + out + "' && rm '" + ppm + "'").c_str()) != 0) return std::string::npos;
  return end;
}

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
