#include "printing/printcore/band_pipeline.h"

#include <algorithm>
#include <cstring>

#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/vp_data_encapsulator.h"

namespace printcore_internal {
namespace {

// Copies `count` bits, the first bit of a byte its highest, from bit
// `from` of `source` to bit `to` of `target`; the target's other bits stay.
// Whole target bytes are assembled from two source bytes at once: a page row
// is thousands of dots.
void CopyBits(const std::uint8_t* source, std::size_t from, std::uint8_t* target, std::size_t to,
              std::size_t count) {
  const auto copyBit = [&] {
    const bool set = (source[from / 8] & (0x80u >> (from % 8))) != 0;
    std::uint8_t& t = target[to / 8];
    const auto mask = static_cast<std::uint8_t>(0x80u >> (to % 8));
    t = static_cast<std::uint8_t>(set ? t | mask : t & ~mask);
    ++from, ++to, --count;
  };
  while (count > 0 && to % 8 != 0) copyBit();
  const unsigned shift = from % 8;
  std::uint8_t* out = target + to / 8;
  const std::uint8_t* in = source + from / 8;
  const std::size_t bytes = count / 8;
  if (shift == 0) {
    std::memcpy(out, in, bytes);
  } else {
    // Byte i takes the low bits of in[i] and the high bits of in[i + 1],
    // which holds the last of its eight bits.
    for (std::size_t i = 0; i < bytes; ++i)
      out[i] = static_cast<std::uint8_t>(in[i] << shift | in[i + 1] >> (8 - shift));
  }
  from += bytes * 8, to += bytes * 8, count -= bytes * 8;
  while (count > 0) copyBit();
}

bool RowHasDots(const std::vector<std::uint8_t>& row) {
  return std::any_of(row.begin(), row.end(), [](std::uint8_t b) { return b != 0xFF; });
}

}  // namespace

void BandPipeline::CloseDithers() {
  for (HTDither*& d : dithers_) {
    halftoner_.Close(d);
    d = nullptr;
  }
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
  CloseDithers();
  for (int p = 0; p < blackPlanes_; ++p) dithers_[p] = halftoner_.Open(HT_PLANE_BLACK, blackX_, blackY_);
  for (int p = 0; p < colourPlanes_; ++p) {
    dithers_[blackPlanes_ + p] = halftoner_.Open(static_cast<std::uint16_t>(HT_PLANE_CYAN + p), colourX_, colourY_);
  }
  return true;
}

std::uint32_t BandPipeline::BlackRow(std::uint32_t row, int p) const {
  const std::uint64_t planeRow = static_cast<std::uint64_t>(row) * blackPlanes_ + static_cast<std::uint64_t>(p);
  if (blackY_ == static_cast<std::uint32_t>(rowResolution_) * blackPlanes_) return static_cast<std::uint32_t>(planeRow);
  return static_cast<std::uint32_t>(planeRow * blackY_ / (static_cast<std::uint64_t>(rowResolution_) * blackPlanes_));
}

std::int32_t BandPipeline::ExtractPlane(const PlaneBand& band, std::uint32_t pageRow, int plane, int rowPlane,
                                        std::vector<std::uint8_t>& row) const {
  std::fill(row.begin(), row.end(), 0xFF);
  QXBITMAP* h = band.bitmap != nullptr ? band.bitmap->GetHeader() : nullptr;
  if (h == nullptr || h->bmBits == nullptr) return 0;
  std::int64_t bandRow = static_cast<std::int64_t>(pageRow) - band.y;
  if (bandRow < 0 || bandRow >= h->bmHeight) return 0;
  // One-plane bands feed every plane asked of them (a grey band gives black).
  int sourcePlane = h->bmPlanes == 3 ? plane : 0;
  const auto* line = static_cast<const std::uint8_t*>(h->bmBits) +
                     (static_cast<std::size_t>(bandRow) * h->bmPlanes + sourcePlane) * h->bmWidthBytes;
  const std::uint32_t width = h->bmWidth;
  if (h->bmBitsPixel == 8) {
    HTDither* dither = dithers_[rowPlane];
    if (dither == nullptr) return kVPNoHalftoning;
    return halftoner_.Row(dither, line, width, band.x, pageRow, row.data(), static_cast<std::uint32_t>(row.size()));
  }
  if (h->bmBitsPixel != 1) return 0;  // no other layout reaches the printer
  // Already dithered, 1 = white as the row: the band's pixels that lie on
  // the row are copied to their place.
  const std::int64_t limit = static_cast<std::int64_t>(row.size()) * 8;
  const std::int64_t first = std::max<std::int64_t>(band.x, 0);
  const std::int64_t end = std::min<std::int64_t>(band.x + static_cast<std::int64_t>(width), limit);
  if (first < end) {
    CopyBits(line, static_cast<std::size_t>(first - band.x), row.data(), static_cast<std::size_t>(first),
             static_cast<std::size_t>(end - first));
  }
  return 0;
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
    std::int32_t result = 0;
    for (int p = 0; p < blackPlanes_ && result >= 0; ++p) {
      result = ExtractPlane(black, BlackRow(row, p), 0, p, rows_[p]);
      hasData[p] = RowHasDots(rows_[p]);
    }
    for (int p = 0; p < colourPlanes_ && result >= 0; ++p) {
      result = ExtractPlane(colour, row, p, blackPlanes_ + p, rows_[blackPlanes_ + p]);
      hasData[blackPlanes_ + p] = RowHasDots(rows_[blackPlanes_ + p]);
    }
    if (result < 0) return result;
    for (int p = 0; p < PlaneCount(); ++p)
      if (hasData[p]) last = static_cast<std::int16_t>(p);
    result = encapsulator->StartRasterRow(PlaneCount(), blackPlanes_, &last, options);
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
