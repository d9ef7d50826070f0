// A record's region: a rectangle the operations are confined to, its
// bounds through a view's transform, its moving outline and window regions.
#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/imagekit/edit_support.h"

using namespace lumaro::kit;

namespace {

// Rows counted from the bottom turned into displayed rows, and back (the same mirror).
RECT Mirrored(const RECT& r, int height) { return RECT{r.left, height - r.bottom, r.right, height - r.top}; }

// The region must exist; callers check that first. It is kept in displayed rows, so a bottom-up
// view needs the mirror before scaling: at height 100, rows 10 to 30 become 70 to 90.
RECT Transformed(const KitBitmap* b, const KitRegionTransform* xform) {
  RECT r = RegionOf(b)->rect;
  if (!xform) return r;
  if (xform->view_perspective == kKitBottomUp) r = Mirrored(r, b->height);
  // Edges are scaled, not sizes, so regions that touch still touch after rounding. Halves round
  // away from zero: 5 * 1.5 gives 8.
  auto scaled = [](LONG v, double s) { return static_cast<LONG>(std::lround(v * s)); };
  return RECT{scaled(r.left, xform->scale_x) + xform->offset_x, scaled(r.top, xform->scale_y) + xform->offset_y,
              scaled(r.right, xform->scale_x) + xform->offset_x, scaled(r.bottom, xform->scale_y) + xform->offset_y};
}

// One side's dashes: 4 black, 4 white, shifted by the phase.
void DashedLine(HDC dc, int x0, int y0, int x1, int y1, int phase) {
  const int dx = x1 > x0 ? 1 : x1 < x0 ? -1 : 0, dy = y1 > y0 ? 1 : y1 < y0 ? -1 : 0;
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i) {
    // Adding 8 keeps the sum positive for phases 0 to 7. Phase 0 paints pixels 0 to 3 black; phase
    // 1 moves that dash to pixels 1 to 4.
    const bool black = ((i + 8 - phase) / 4) % 2 == 0;
    SetPixel(dc, x0 + dx * i, y0 + dy * i, black ? RGB(0, 0, 0) : RGB(255, 255, 255));
  }
}

}  // namespace

extern "C" {

int KitSetRectRegion(KitBitmap* bitmap, const RECT* rect) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || rect == nullptr) return kKitBadArgument;
    if (int rc = EnterCall("KitSetRectRegion", {int(rect->left), int(rect->top), int(rect->right), int(rect->bottom)});
        rc != kKitSuccess)
      return rc;
    // Callers count rows in the record's own order, while the region is stored in displayed rows.
    RECT r = bitmap->view_perspective == kKitBottomUp ? Mirrored(*rect, bitmap->height) : *rect;
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, bitmap->width);
    r.bottom = std::min<LONG>(r.bottom, bitmap->height);
    // The old region goes even when nothing of the new rectangle lies inside the bitmap, so
    // kKitNoPixels leaves the record without a region.
    KitFreeRegion(bitmap);
    if (r.right <= r.left || r.bottom <= r.top) return kKitNoPixels;
    bitmap->region = new Region{r};
    return kKitSuccess;
  });
}

int KitHasRegion(const KitBitmap* bitmap) { return ValidRecord(bitmap) && bitmap->region ? 1 : 0; }

int KitGetRegionBounds(const KitBitmap* bitmap, const KitRegionTransform* xform, RECT* bounds) {
  if (!ValidRecord(bitmap) || bounds == nullptr) return kKitBadArgument;
  if (!bitmap->region) return kKitNoPixels;
  *bounds = Transformed(bitmap, xform);
  return kKitSuccess;
}

int KitDrawRegionOutline(HDC dc, const KitBitmap* bitmap, const KitRegionTransform* xform, int phase) {
  if (!ValidRecord(bitmap) || dc == nullptr) return kKitBadArgument;
  if (!bitmap->region) return kKitNoPixels;
  const RECT r = Transformed(bitmap, xform);
  // The remainder of a negative number is negative in C++, so it is lifted into 0 to 7: -1 becomes
  // 7.
  phase = ((phase % 8) + 8) % 8;
  // Right and bottom lie just outside the region, so the outline is drawn one pixel further in.
  const int right = r.right - 1, bottom = r.bottom - 1;
  // The sides run clockwise, each from its own start, so a rising phase moves the dashes round the
  // rectangle.
  DashedLine(dc, r.left, r.top, right, r.top, phase);
  DashedLine(dc, right, r.top, right, bottom, phase);
  DashedLine(dc, right, bottom, r.left, bottom, phase);
  DashedLine(dc, r.left, bottom, r.left, r.top, phase);
  return kKitSuccess;
}

int KitRegionToHrgn(const KitBitmap* bitmap, int dx, int dy, HRGN* region) {
  if (!ValidRecord(bitmap) || region == nullptr) return kKitBadArgument;
  if (!bitmap->region) return kKitNoPixels;
  // Uses displayed rows whatever the record's row order. The caller owns the new window region and
  // has to delete it.
  const RECT r = RegionOf(bitmap)->rect;
  *region = CreateRectRgn(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
  return *region ? kKitSuccess : kKitNoMemory;
}

// Regions are rectangles here: a window region of another shape gives its bounds.
int KitRegionFromHrgn(KitBitmap* bitmap, HRGN region) {
  if (!HasPixels(bitmap) || region == nullptr) return kKitBadArgument;
  RECT box{};
  if (GetRgnBox(region, &box) == 0) return kKitBadArgument;
  // KitSetRectRegion mirrors bottom-up records itself, so mirroring here cancels that: at height
  // 100, rows 10 to 30 go in as 70 to 90 and are stored as 10 to 30.
  RECT r = bitmap->view_perspective == kKitBottomUp ? Mirrored(box, bitmap->height) : box;
  return KitSetRectRegion(bitmap, &r);
}

int KitFreeRegion(KitBitmap* bitmap) {
  if (!ValidRecord(bitmap)) return kKitBadArgument;
  // The cast restores the type that KitSetRectRegion created with new. Deleting null does nothing,
  // and clearing the pointer makes a second call harmless.
  delete static_cast<Region*>(bitmap->region);
  bitmap->region = nullptr;
  return kKitSuccess;
}

}  // extern "C"
