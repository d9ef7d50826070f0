// The plain 32-bit memory DC a paint may write into directly.
#include "platform/imagekit/direct_pixels.h"

namespace lumaro::kit {

bool DirectPixels(HDC dc, DWORD rop, const RECT& visible, PixelRows* out) {
  if (rop != SRCCOPY || GetObjectType(dc) != OBJ_MEMDC) return false;
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION ds{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds)) return false;
  if (ds.dsBm.bmBits == nullptr || ds.dsBmih.biBitCount != 32 || ds.dsBmih.biCompression != BI_RGB) return false;
  // A clip of several rectangles would need each one: left to the drawing layer.
  RECT box;
  if (GetClipBox(dc, &box) != SIMPLEREGION) return false;
  if (GetGraphicsMode(dc) != GM_COMPATIBLE) {
    XFORM m{};
    if (!GetWorldTransform(dc, &m) || m.eM11 != 1.0f || m.eM12 != 0.0f || m.eM21 != 0.0f || m.eM22 != 1.0f ||
        m.eDx != 0.0f || m.eDy != 0.0f)
      return false;
  }
  POINT origin{0, 0};
  if (!LPtoDP(dc, &origin, 1)) return false;
  const int width = ds.dsBm.bmWidth, height = ds.dsBm.bmHeight;
  const int left = visible.left + origin.x, top = visible.top + origin.y;
  const int right = visible.right + origin.x, bottom = visible.bottom + origin.y;
  if (left < 0 || top < 0 || right > width || bottom > height || right <= left || bottom <= top) return false;
  auto* bits = static_cast<std::uint8_t*>(ds.dsBm.bmBits);
  const std::ptrdiff_t stride = ds.dsBm.bmWidthBytes;
  const bool bottom_up = ds.dsBmih.biHeight > 0;
  std::uint8_t* row = bits + (bottom_up ? height - 1 - top : top) * stride;
  *out = PixelRows{row + static_cast<std::ptrdiff_t>(left) * 4, bottom_up ? -stride : stride};
  return true;
}

}  // namespace lumaro::kit
