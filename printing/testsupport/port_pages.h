// A port file's raster pages as the simulated printer's graphics driver
// writes them: black on two planes at twice the colour resolution across,
// then cyan, magenta and yellow; each page decoded from its raster
// configuration to the end of its raster graphics at the raster width the
// job last declared ("\033*r#S").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::pcl {

struct PortPage {
  int width = 0;                                        // colour dots across
  std::vector<std::vector<std::vector<std::uint8_t>>> rows;  // [row][plane]
  // Any ink at colour dot (x, y): black (either of its two dots) or a colour.
  bool Inked(int x, int y) const;
};

// The pages of `port`; false (with `error`) when one is malformed.
bool ReadPortPages(const std::string& port, std::vector<PortPage>* pages, std::string* error);

}  // namespace testsupport::pcl
