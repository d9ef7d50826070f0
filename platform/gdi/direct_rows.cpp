// The plain 32-bit pixels a caller may write into directly.
#include "platform/gdi/direct_rows.h"

#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"

namespace lumaro::gdi {

bool PlainPixelsOf(HDC hdc, const RECT& logical, PixelRect* out) {
  auto dc = FindDc(hdc);
  if (!dc || dc->printer || dc->recorder || !dc->bitmap || !dc->bitmap->surface) return false;
  if (dc->Transformed() || dc->bitmap->compression != BI_RGB) return false;
  Surface& surface = *dc->bitmap->surface;
  // The depth alone is not enough: the masks must also put red, green and blue where PixelRect
  // promises them.
  if (surface.BitsPerPixel() != 32 || surface.Mask(0) != 0xFF0000 || surface.Mask(1) != 0xFF00 ||
      surface.Mask(2) != 0xFF)
    return false;
  Painter painter(*dc);
  const POINT at = painter.ToSurface(logical.left, logical.top);
  const int width = logical.right - logical.left, height = logical.bottom - logical.top;
  if (width <= 0 || height <= 0) return false;
  // Inside the clip: each row of the rectangle within one visible span.
  const RECT box = painter.ClipBox();
  // Rejects a rectangle that leaves the clip's bounding box before the row-by-row test, which is
  // still needed because the clip may have holes.
  if (at.x < box.left || at.y < box.top || at.x + width > box.right || at.y + height > box.bottom) return false;
  for (int y = at.y; y < at.y + height; ++y) {
    bool inside = false;
    // A row passes only if one span covers its full width. A hole splits it into shorter spans,
    // and none of those matches.
    painter.ForVisible(y, at.x, at.x + width, [&](int a, int b) { inside = inside || (a == at.x && b == at.x + width); });
    if (!inside) return false;
  }
  out->first = surface.Row(at.y) + static_cast<std::ptrdiff_t>(at.x) * 4;
  // In bottom-up memory the next row down the image lies at a lower address, hence the negative
  // step.
  out->stride = surface.BottomUp() ? -static_cast<std::ptrdiff_t>(surface.Stride()) : surface.Stride();
  return true;
}

}  // namespace lumaro::gdi
