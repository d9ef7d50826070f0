/*
 * Draws the solid parts of device-font text, such as backgrounds and bars, through the driver's
 * own RBRealizeObject and RBOutput. A caller realises a brush, passes it to any number of fills
 * and frees it afterwards. FillAlongText turns text coordinates into page corners and hands them
 * to FillTextRectangle or DrawRotatedBar, depending on the angle.
 */
#include "printing/render/bandmill/text_fills.h"

#include <algorithm>

namespace bandmill {

namespace {
// The object type for RBRealizeObject; its negative releases the object.
constexpr std::int16_t kBrushStyle = 2;
constexpr std::int16_t kRectangle = 6;
constexpr std::int16_t kAlternatePolygon = 22;

DRAWMODE CopyPenOpaque() {
  DRAWMODE mode{};
  mode.Rop2 = 13;
  mode.bkMode = 2;
  return mode;
}

// A plain cast would wrap 40000 to -25536 and move the edge across the page; clamped it stays at
// 32767.
std::int16_t Clamp16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

QXRECT ClipOf(const TextRect& clip) {
  return QXRECT{Clamp16(clip.left), Clamp16(clip.top), Clamp16(clip.right), Clamp16(clip.bottom)};
}
}  // namespace

// On success the brush must later go to FreeSolidBrush with the same handle and device.
bool RealiseSolidBrush(RBPAGEHANDLE* handle, void* device, std::uint32_t colour, RBPHYSBRUSH* brush) {
  RBLOGBRUSH solid{};
  solid.logical.lbStyle = 0;
  solid.logical.lbColor = colour;
  return RBRealizeObject(handle, device, kBrushStyle, &solid, brush, nullptr) != 0;
}

void FreeSolidBrush(RBPAGEHANDLE* handle, void* device, RBPHYSBRUSH* brush) {
  RBRealizeObject(handle, device, -kBrushStyle, nullptr, brush, nullptr);
}

bool FillTextRectangle(RBPAGEHANDLE* handle, void* device, const TextRect& rect, const TextRect& clip,
                       RBPHYSBRUSH* brush) {
  // {10, 28, 30, 36} within {0, 0, 20, 64} leaves {10, 28, 20, 36}.
  const TextRect r = IntersectTextRect(rect, clip);
  if (r.right <= r.left || r.bottom <= r.top) return true;
  const QXPOINT corners[2] = {{Clamp16(r.left), Clamp16(r.top)}, {Clamp16(r.right), Clamp16(r.bottom)}};
  const DRAWMODE mode = CopyPenOpaque();
  const QXRECT box = ClipOf(clip);
  return RBOutput(handle, device, kRectangle, 2, corners, nullptr, brush, &mode, &box, nullptr, nullptr, nullptr) == 1;
}

// The corners must follow the outline in order. They are not cut here; the clip goes to RBOutput
// as a box.
bool DrawRotatedBar(RBPAGEHANDLE* handle, void* device, const QXPOINT corners[4], const TextRect& clip,
                    RBPHYSBRUSH* brush) {
  const DRAWMODE mode = CopyPenOpaque();
  const QXRECT box = ClipOf(clip);
  return RBOutput(handle, device, kAlternatePolygon, 4, corners, nullptr, brush, &mode, &box, nullptr, nullptr,
                  nullptr) == 1;
}

bool FillAlongText(RBPAGEHANDLE* handle, void* device, const TextGeometry& geometry, std::int32_t along0,
                   std::int32_t along1, std::int32_t down0, std::int32_t down1, const TextRect& clip,
                   RBPHYSBRUSH* brush) {
  // A bar without length or thickness counts as drawn.
  if (along0 == along1 || down0 == down1) return true;
  std::int32_t x[4], y[4];
  // The corners go round the bar, so 0 and 2 are opposite each other.
  geometry.At(along0, down0, &x[0], &y[0]);
  geometry.At(along1, down0, &x[1], &y[1]);
  geometry.At(along1, down1, &x[2], &y[2]);
  geometry.At(along0, down1, &x[3], &y[3]);
  // At quarter turns the bar is a rectangle: recorded as one, its pixels
  // turn with a landscape page exactly.
  if (geometry.escapement() % 900 == 0) {
    // Turned text can swap the opposite corners: x[0] = 50 and x[2] = 30 still give left 30 and
    // right 50. Unsorted, the rectangle would count as empty and be skipped.
    const TextRect r{std::min(x[0], x[2]), std::min(y[0], y[2]), std::max(x[0], x[2]), std::max(y[0], y[2])};
    return FillTextRectangle(handle, device, r, clip, brush);
  }
  QXPOINT corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = QXPOINT{Clamp16(x[i]), Clamp16(y[i])};
  return DrawRotatedBar(handle, device, corners, clip, brush);
}

}  // namespace bandmill
