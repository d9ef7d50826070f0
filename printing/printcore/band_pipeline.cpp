#include "printing/printcore/band_pipeline.h"

#include <algorithm>
#include <cstring>

#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/vp_data_encapsulator.h"

namespace printcore_internal {
namespace {

// The 8 x 8 Bayer matrix: each threshold 0..63 once.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// Clears bit x (a dot) in a white-is-1 row.
void Dot(std::vector<std::uint8_t>& row, std::uint32_t x) {
  if (x / 8 < row.size()) row[x / 8] = static_cast<std::uint8_t>(row[x / 8] & ~(0x80u >> (x % 8)));
}

bool RowHasDots(const std::vector<std::uint8_t>& row) {
  return std::any_of(row.begin(), row.end(), [](std::uint8_t b) { return b != 0xFF; });
}

}  // namespace

bool OrderedDot(std::uint8_t darkness, std::uint32_t x, std::uint32_t y) {
  // Thresholds 2, 6, ..., 254: darkness 0 never prints, 255 always does.
  return darkness > kBayer[y % 8][x % 8] * 4 + 2;
}

bool BandPipeline::Configure(BITMAP_OBJ* colour, std::uint16_t cx, std::uint16_t cy, BITMAP_OBJ* black,
                             std::uint16_t kx, std::uint16_t ky, RasterPlaneFormat* format) {
  hasColour_ = colour != nullptr && cx != 0 && cy != 0;
  hasBlack_ = black != nullptr && kx != 0 && ky != 0;
  if (!hasColour_ && !hasBlack_) return false;
  colourX_ = hasColour_ ? cx : 0;
  colourY_ = hasColour_ ? cy : 0;
  blackX_ = hasBlack_ ? kx : 0;
  blackY_ = hasBlack_ ? ky : 0;
  // Rows are counted at the colour resolution when there is colour: a black
  // plane at twice that resolution gives two black plane rows per row.
  rowResolution_ = hasColour_ ? colourY_ : blackY_;
  blackPlanes_ = 0;
  if (hasBlack_) blackPlanes_ = (hasColour_ && blackY_ > colourY_) ? static_cast<std::int16_t>(blackY_ / colourY_) : 1;
  if (blackPlanes_ > 2) return false;
  colourPlanes_ = hasColour_ ? 3 : 0;
  std::memset(format, 0, sizeof *format);
  format->componentCount = static_cast<std::int16_t>(hasBlack_ && hasColour_ ? 4 : (hasColour_ ? 3 : 1));
  if (hasBlack_) format->components[0] = {blackX_, blackY_, 1};
  for (int c = 1; c <= 3 && hasColour_; ++c) format->components[c] = {colourX_, colourY_, 1};
  // A plane row spans the raster width the encapsulator sets: 8 x the
  // resolution across in pixels, one byte per dot column of 8.
  for (int p = 0; p < blackPlanes_; ++p) rows_[p].assign(blackX_, 0xFF);
  for (int p = 0; p < colourPlanes_; ++p) rows_[blackPlanes_ + p].assign(colourX_, 0xFF);
  return true;
}

void BandPipeline::ExtractPlane(const PlaneBand& band, std::uint32_t pageRow, int plane,
                                std::vector<std::uint8_t>& row) const {
  std::fill(row.begin(), row.end(), 0xFF);
  QXBITMAP* h = band.bitmap != nullptr ? band.bitmap->GetHeader() : nullptr;
  if (h == nullptr || h->bmBits == nullptr) return;
  std::int64_t bandRow = static_cast<std::int64_t>(pageRow) - band.y;
  if (bandRow < 0 || bandRow >= h->bmHeight) return;
  // One-plane bands feed every plane asked of them (a grey band gives black).
  int sourcePlane = h->bmPlanes == 3 ? plane : 0;
  const auto* line = static_cast<const std::uint8_t*>(h->bmBits) +
                     (static_cast<std::size_t>(bandRow) * h->bmPlanes + sourcePlane) * h->bmWidthBytes;
  const std::uint32_t width = h->bmWidth;
  const std::int64_t limit = static_cast<std::int64_t>(row.size()) * 8;
  for (std::uint32_t i = 0; i < width; ++i) {
    std::int64_t x = band.x + static_cast<std::int64_t>(i);
    if (x < 0 || x >= limit) continue;
    bool dot;
    if (h->bmBitsPixel == 1) {
      dot = (line[i / 8] & (0x80u >> (i % 8))) == 0;  // already dithered, 1 = white
    } else if (h->bmBitsPixel == 8) {
      dot = OrderedDot(static_cast<std::uint8_t>(255 - line[i]), static_cast<std::uint32_t>(x), pageRow);
    } else {
      return;  // no other layout reaches the printer
    }
    if (dot) Dot(row, static_cast<std::uint32_t>(x));
  }
}

std::int32_t BandPipeline::SendBands(VPDataEncapsulator* encapsulator, const PlaneBand& colour,
                                     const PlaneBand& black, bool mirror) {
  const PlaneBand& lead = hasColour_ && colour.bitmap != nullptr ? colour : black;
  if (lead.bitmap == nullptr || lead.bitmap->GetHeader() == nullptr || lead.yResolution == 0) return 0;
  const std::uint32_t height = lead.bitmap->GetHeader()->bmHeight;
  std::int64_t first = static_cast<std::int64_t>(lead.y) * rowResolution_ / lead.yResolution;
  std::int64_t count = static_cast<std::int64_t>(height) * rowResolution_ / lead.yResolution;
  if (first < 0) {
    count += first;
    first = 0;
  }
  if (first > nextRow_) {
    std::int32_t gap = SendBlank(encapsulator, static_cast<std::int32_t>((first - nextRow_) * 2400 / rowResolution_));
    if (gap < 0) return gap;
  }
  const std::uint32_t options = kRowInvert | (mirror ? kRowMirror : 0);
  for (std::int64_t r = std::max<std::int64_t>(first, nextRow_); r < first + count; ++r) {
    const auto row = static_cast<std::uint32_t>(r);
    bool hasData[9] = {};
    std::int16_t last = -1;
    for (int p = 0; p < blackPlanes_; ++p) {
      ExtractPlane(black, row * blackPlanes_ + static_cast<std::uint32_t>(p), 0, rows_[p]);
      hasData[p] = RowHasDots(rows_[p]);
    }
    for (int p = 0; p < colourPlanes_; ++p) {
      ExtractPlane(colour, row, p, rows_[blackPlanes_ + p]);
      hasData[blackPlanes_ + p] = RowHasDots(rows_[blackPlanes_ + p]);
    }
    for (int p = 0; p < PlaneCount(); ++p)
      if (hasData[p]) last = static_cast<std::int16_t>(p);
    std::int32_t result = encapsulator->StartRasterRow(PlaneCount(), blackPlanes_, &last, options);
    if (result < 0) return result;
    // Planes up to the last one go out, empty ones flagged as such; the
    // encapsulator may have raised the last one, to send the planes of a
    // blank row or those whose seed rows must be cleared.
    for (std::int16_t p = 0; p <= last && p < PlaneCount(); ++p) {
      result = encapsulator->SendPlaneRow(rows_[p].data(), static_cast<std::uint16_t>(rows_[p].size()),
                                          hasData[p] ? 1 : 0, p);
      if (result < 0) return result;
    }
    nextRow_ = row + 1;
  }
  return 0;
}

std::int32_t BandPipeline::SendBlank(VPDataEncapsulator* encapsulator, std::int32_t distance2400) {
  if (distance2400 == 0) return 0;
  std::int32_t result = encapsulator->ReceiveBlankBand(0, distance2400);
  if (result < 0) return result;
  std::int64_t rows = static_cast<std::int64_t>(distance2400) * rowResolution_ / 2400;
  nextRow_ = static_cast<std::uint32_t>(std::max<std::int64_t>(0, nextRow_ + rows));
  return result;
}

}  // namespace printcore_internal
