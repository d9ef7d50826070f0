// The page renderers through the job's virtual printer: pages made by the
// test, their bands replayed by a stand-in band renderer, the virtual
// printer's encapsulator recording what reaches it, row by row and plane by
// plane, with blank-band distances turned into blank rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "tests/printer_fixture.h"

namespace gdibridge_test {

// The stand-in band renderer: a band listed in its logical page's ink set
// comes back with its first row black (every row with `solid`), any other
// band empty.
struct StandInReplay {
  std::set<std::uint16_t> inked[3];  // by list kind: 1 black, 2 colour
  bool solid = false;
  bool inkAll = false;  // every band inked
  bool refuseOpen = false;
  // When set, an inked band is drawn from this: black at page pixel (x, y).
  bool (*pattern)(std::uint32_t x, std::uint32_t y) = nullptr;
  std::vector<std::string> renders;  // "<list kind>:<band>:<rows>"
};
extern StandInReplay g_replay;

// Writes down whether a row carried ink and, for the black plane, its dots.
class RowRecorder : public printcore_test::RecordingEncapsulator {
 public:
  using RecordingEncapsulator::RecordingEncapsulator;
  std::int32_t StartRasterRow(std::int16_t planes, std::int16_t black, std::int16_t* last,
                              std::uint32_t options) override;
  std::int32_t SendPlaneRow(std::uint8_t* data, std::uint16_t length, std::int32_t hasData,
                            std::int16_t plane) override;
  std::int32_t ReceiveBlankBand(std::int32_t a, std::int32_t skip) override;
  std::int32_t StartPage(PUBLICPAGEDATA* page, std::uint16_t index, VPDeviceContext* dc) override;

  // What the page descriptions of the pages started held.
  std::vector<std::size_t> pageStarts;  // the sheet's row at each page start
  std::vector<std::uint32_t> pageBlank;
  std::vector<const void*> scanInfo;

  std::vector<bool> inked;
  // The sheet as it reaches the encapsulator: [row][plane] dots (1 = ink);
  // a blank band adds `skip` x blankResolution / 2400 empty rows.
  std::vector<std::vector<std::vector<std::uint8_t>>> sheet;
  std::uint32_t blankResolution = 300;
};

// A logical plane of a test page: resolution, printable size and bands.
struct Plane {
  std::uint16_t resolution;
  std::uint16_t width, height, bands, bandHeight, lastBandHeight;
};

// The paper around a test page's printable area (0: the printable area).
struct Paper {
  std::int16_t width = 0, length = 0, leftOffset = 0, topOffset = 0;
};

class PageOutputTest : public UserModeTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A page of the job, not yet registered; colour planes of `colourBits`
  // bits (1: three 1-bit planes, 8: three 8-bit planes).
  gdibridge::DDIPage* MakePage(const Plane* black, const Plane* colour, std::uint16_t orientation = 1,
                               std::int16_t landscapeAngle = 90, const Paper& paper = {},
                               std::uint16_t colourBits = 1);
  // A direct job's page, registered with the document, which prints it.
  std::int32_t PrintPage(const Plane* black, const Plane* colour, std::uint16_t orientation = 1,
                         std::int16_t landscapeAngle = 90);

  std::vector<std::string> Calls(const std::string& prefix) const;
  const std::vector<bool>& InkedRows() const { return encapsulator_->inked; }
  // Whether black plane 0 has a dot at (x, y) of the recorded sheet.
  bool BlackAt(std::uint32_t x, std::uint32_t y) const;
  // Page `index`'s black plane as rows of dots, `width` a row.
  std::vector<std::vector<bool>> BlackPage(std::size_t index, std::uint32_t width) const;

  RowRecorder* encapsulator_ = nullptr;
};

}  // namespace gdibridge_test
