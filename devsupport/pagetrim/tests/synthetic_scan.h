// Synthetic scans for the tests and the benchmark: a dark-edged sheet with
// rows of word-like marks, turned by a known angle on a white 8.64-inch page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pagetrim::test {

struct SyntheticScanSetup {
  int resolution = 300;
  double pageHeightInches = 11;
  double sheetWidthInches = 6;
  double sheetHeightInches = 8;
  double centreXInches = 4.32;
  double centreYInches = 5.0;
  double skewDegrees = 0;  // clockwise on the page, as the sheet lies crooked
  bool colour = false;     // 3 bytes a pixel, else grey
  int noise = 0;           // spread of the added noise, in levels
  unsigned seed = 1;
};

struct SyntheticScan {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 1;
  std::size_t stride = 0;
  std::vector<std::uint8_t> bits;
  // The sheet's outline: centre and half sizes in pixels.
  double centreX = 0, centreY = 0, halfWidth = 0, halfHeight = 0;
  const std::uint8_t* Row(int y) const { return bits.data() + static_cast<std::size_t>(y) * stride; }
};

SyntheticScan MakeSyntheticScan(const SyntheticScanSetup& setup);

// Where the sheet's outline lands on the straightened canvas of a page turned
// back by `degrees`: [left, right) x [top, bottom) in canvas pixels.
struct CanvasBox {
  double left, top, right, bottom;
};
CanvasBox StraightenedSheet(const SyntheticScan& scan, double degrees);

}  // namespace pagetrim::test
