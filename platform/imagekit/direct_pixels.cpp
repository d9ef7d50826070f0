// The plain 32-bit DC a paint may write into directly.
#include "platform/imagekit/direct_pixels.h"

#include "platform/gdi/direct_rows.h"

namespace lumaro::kit {

bool DirectPixels(HDC dc, DWORD rop, const RECT& visible, PixelRows* out) {
  gdi::PixelRect pixels;
  if (rop != SRCCOPY || !gdi::PlainPixelsOf(dc, visible, &pixels)) return false;
  *out = PixelRows{pixels.first, pixels.stride};
  return true;
}

}  // namespace lumaro::kit
