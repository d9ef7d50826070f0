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
#include "printing/testsupport/pcl_raster_reader.h"

namespace testsupport::pcl {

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

}  // namespace testsupport::pcl
