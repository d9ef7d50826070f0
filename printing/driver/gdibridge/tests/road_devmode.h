// The devmode of the print road's test page (road_page.h) at 300 or 600 dpi.
#pragma once

#include "printing/driver/gdibridge/tests/print_road_fixture.h"
#include "printing/testsupport/road_page.h"

namespace gdibridge_test {

// Builds a devmode whose pixel extents, margins and resolution grow with the dpi while its
// millimetre sizes stay fixed.
inline NTDEVMODE PageAt(int dpi) {
  // Whole-number division: 300 gives 1 and 600 gives 2, but 450 would also give 1.
  const int s = dpi / 300;
  NTDEVMODE d = SmallPage(testsupport::road::kPageWidth * s, testsupport::road::kPageHeight * s);
  BRENMARDEVMODE& p = d.dmPrivate;
  // Pixels at 300 dpi become whole millimetres, rounded down: 300 * 254 / 3000 is 25.
  p.printableWidthMm = static_cast<std::uint16_t>(testsupport::road::kPageWidth * 254 / 3000);
  p.printableLengthMm = static_cast<std::uint16_t>(testsupport::road::kPageHeight * 254 / 3000);
  p.leftMargin = p.topMargin = static_cast<std::uint16_t>(10 * s);
  p.paperWidth = static_cast<std::uint16_t>((testsupport::road::kPageWidth + 20) * s);
  p.paperLength = static_cast<std::uint16_t>((testsupport::road::kPageHeight + 20) * s);
  p.xResolution = p.yResolution = static_cast<std::uint16_t>(dpi);
  return d;
}

}  // namespace gdibridge_test
