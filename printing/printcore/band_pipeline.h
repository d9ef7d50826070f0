// The band pipeline of a virtual printer: bands of the page's planes become
// raster rows for the encapsulator.
//
// Bands of one bit per pixel (one black plane, or red, green and blue planes)
// arrive already dithered with 1 = white and go to the planes as they are:
// cyan from red, magenta from green, yellow from blue. Bands of eight bits
// (grey, or red, green and blue) are separated the same way and halftoned by
// the halftoning library, one dither per plane, into rows with 1 = white too.
// Every row is therefore handed over in the white-is-1 polarity with the
// encapsulator's invert option, and every component is one bit per dot
// (depth code 1).
//
// Rows run at the colour's resolution down when there is colour. A black
// plane twice as fine gives two black plane rows per row; a coarser one
// gives each of its rows to every row it lies under, so black keeps its
// place and size beside finer colour.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/printcore/halftoner.h"
#include "printing/printcore/page_types.h"

class BITMAP_OBJ;
class VPDataEncapsulator;

namespace printcore_internal {

// One plane's band: its bitmap and where it lies, in its own resolution.
struct PlaneBand {
  BITMAP_OBJ* bitmap = nullptr;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint16_t xResolution = 0;
  std::uint16_t yResolution = 0;
};

// Bands of eight bits reach a printer whose halftoning library is missing.
inline constexpr std::int32_t kVPNoHalftoning = -906;

class BandPipeline {
 public:
  BandPipeline() = default;
  ~BandPipeline() { CloseDithers(); }
  BandPipeline(const BandPipeline&) = delete;
  BandPipeline& operator=(const BandPipeline&) = delete;

  // The raster format for the planes present (a null bitmap is absent).
  // Returns false when neither plane is present or a resolution is zero.
  bool Configure(BITMAP_OBJ* colour, std::uint16_t cx, std::uint16_t cy, BITMAP_OBJ* black, std::uint16_t kx,
                 std::uint16_t ky, RasterPlaneFormat* format);
  void StartPage() { nextRow_ = 0; }
  // Sends the rows of one band of each present plane; kVPNoHalftoning for
  // bands of eight bits without the halftoning library.
  std::int32_t SendBands(VPDataEncapsulator* encapsulator, const PlaneBand& colour, const PlaneBand& black,
                         bool mirror);
  // An empty stretch of the page, in 1/2400 inch.
  std::int32_t SendBlank(VPDataEncapsulator* encapsulator, std::int32_t distance2400);

  std::uint16_t RowResolution() const { return rowResolution_; }
  std::uint32_t NextRow() const { return nextRow_; }
  std::int16_t PlaneCount() const { return static_cast<std::int16_t>(blackPlanes_ + colourPlanes_); }
  std::int16_t BlackPlanes() const { return blackPlanes_; }

 private:
  // The black plane's page row for plane row `p` of row `row`: a finer
  // black gives several plane rows per row, a coarser one lies under several
  // rows.
  std::uint32_t BlackRow(std::uint32_t row, int p) const;
  // Fills `row` (white-is-1) with the plane's pixels of page row `pageRow`;
  // `rowPlane` is the plane's index in the row (its dither).
  std::int32_t ExtractPlane(const PlaneBand& band, std::uint32_t pageRow, int plane, int rowPlane,
                            std::vector<std::uint8_t>& row) const;
  void CloseDithers();

  Halftoner halftoner_;
  HTDither* dithers_[9] = {};  // one per row plane, opened with the format

  bool hasBlack_ = false;
  bool hasColour_ = false;
  std::uint16_t blackX_ = 0, blackY_ = 0, colourX_ = 0, colourY_ = 0;
  std::uint16_t rowResolution_ = 0;
  std::int16_t blackPlanes_ = 0;
  std::int16_t colourPlanes_ = 0;
  std::uint32_t nextRow_ = 0;
  std::vector<std::uint8_t> rows_[9];
};

}  // namespace printcore_internal
