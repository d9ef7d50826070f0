// A page of the simulated printer's PCL raster (black at 600 dpi in two
// planes, cyan, magenta and yellow at 300) decoded with the PCL reader into a
// PNG, as the sheet of paper comes out (netpbm's pnmtopng writes it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "printing/testsupport/port_pages.h"

namespace testsupport::pcl {

// Decodes the printer's PCL raster page that starts at or after `from` in
// the port's bytes into the PNG at the Windows path `png`; where the page
// ends, or npos when there is none.
inline std::size_t DecodeRasterPage(const lumaro::test::TestRoot& root, const std::string& port, std::size_t from,
                                    int rasterWidth, const std::string& png, std::size_t* rowCount = nullptr) {
  const RasterSpan span = FindRasterPage(port, from);
  if (span.at == std::string::npos || span.end == std::string::npos) return std::string::npos;
  std::vector<RasterRow> rows;
  std::string error;
  EXPECT_TRUE(DecodeRasterRows(port, span, rasterWidth, &rows, &error)) << error;
  if (rowCount) *rowCount = rows.size();
  const std::string ppm = root.HostPath(png + ".ppm"), out = root.HostPath(png);
  {
    std::ofstream file(ppm, std::ios::binary);
    file << "P6\n" << rasterWidth << " " << rows.size() << "\n255\n";
    for (const auto& row : rows)
      for (int x = 0; x < rasterWidth; ++x) {
        // The sheet at colour resolution: the first of black's two dots.
        const DotInk ink = InkAt(row, x, BlackDots::kFirst);
        const char rgb[3] = {static_cast<char>(ink.black || ink.cyan ? 0 : 255),
                             static_cast<char>(ink.black || ink.magenta ? 0 : 255),
                             static_cast<char>(ink.black || ink.yellow ? 0 : 255)};
        file.write(rgb, 3);
      }
  }
  if (std::system(("pnmtopng '" + ppm + "' > '" + out + "' && rm '" + ppm + "'").c_str()) != 0) return std::string::npos;
  return span.end;
}

}  // namespace testsupport::pcl
