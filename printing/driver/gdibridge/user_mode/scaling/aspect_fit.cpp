// The aspect-ratio fit of a page into an area, used by the N-up and VIEWGROW
// layouts.
#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge {

std::int32_t NUP_ComputeScaledDimensions(Pix_2d area, Pix_2d source, Pix_2d* result) {
  if (result == nullptr || area.width == 0 || area.height == 0 || source.width == 0 || source.height == 0)
    return kScaleBadExtent;
  // Products of two 16-bit values fit 32 bits.
  const std::uint32_t heightLedWidth = static_cast<std::uint32_t>(area.height) * source.width / source.height;
  const std::uint32_t widthLedHeight = static_cast<std::uint32_t>(area.width) * source.height / source.width;
  if (heightLedWidth <= area.width) {
    *result = {static_cast<std::uint16_t>(heightLedWidth), area.height};
    return 0;
  }
  if (widthLedHeight <= area.height) {
    *result = {area.width, static_cast<std::uint16_t>(widthLedHeight)};
    return 0;
  }
  return kScaleBadExtent;
}

}  // namespace gdibridge
