// Filling a record with a colour: on palette records the entry nearest to
// it (by the sum of the channels' differences), else the colour itself.
#include <cstdlib>

#include "platform/imagekit/edit_support.h"

namespace lumaro::kit {

std::uint32_t FillValueOf(const KitBitmap* b, COLORREF c) {
  if (b->bits_per_pixel > 8) return c & 0x00FFFFFF;
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < b->colors; ++i) {
    const int d = std::abs(b->palette[i].rgbRed - GetRValue(c)) + std::abs(b->palette[i].rgbGreen - GetGValue(c)) +
                  std::abs(b->palette[i].rgbBlue - GetBValue(c));
    if (d < best_d) best_d = d, best = i;
  }
  return static_cast<std::uint32_t>(best);
}

}  // namespace lumaro::kit

extern "C" {

int KitFillColor(KitBitmap* bitmap, COLORREF color) {
  using namespace lumaro::kit;
  return Guarded([&] {
    if (!HasPixels(bitmap)) return kKitBadArgument;
    if (int rc = EnterCall("KitFillColor", {GetRValue(color), GetGValue(color), GetBValue(color)}); rc != kKitSuccess)
      return rc;
    return KitFillBitmap(bitmap, FillValueOf(bitmap, color));  // confined to the region there
  });
}

}  // extern "C"
