// Playing the page journal's records for one band (internal to platform):
// page coordinates to the surface's (less the band's origin, cut to the
// surface), and the calls the records share when an entry fails.
#pragma once

#include "platform/ddi/engine_device.h"
#include "platform/ddi/page_ops.h"

namespace lumaro::ddi {

class Player {
 public:
  Player(EngineDevice& device, POINTL origin) : device_(device), origin_(origin) {}

  EngineDevice& Device() const { return device_; }
  SURFOBJ* Surface() const { return device_.Surface(); }
  bool Hooked(FLONG hook) const { return (device_.Hooks() & hook) != 0; }
  template <class F>
  F Entry(ULONG index) const {
    return device_.Module().Get<F>(index);
  }

  POINTL Point(POINT p) const { return POINTL{p.x - origin_.x, p.y - origin_.y}; }
  RECT Rect(const RECT& r) const { return RECT{r.left - origin_.x, r.top - origin_.y, r.right - origin_.x, r.bottom - origin_.y}; }
  // A page region on the surface: moved by the origin, cut to the surface.
  gdi::Region OnSurface(const gdi::Region& page) const;
  // A page region moved by the origin only.
  gdi::Region Moved(const gdi::Region& page) const;
  PathShape Path(const PathShape& page) const;

  // Paints a region (surface coordinates, already cut) as the simplest call
  // the driver takes: DrvPaint, else one DrvBitBlt a rectangle when the mix
  // can be a raster operation, else EngPaint.
  void PaintRegion(const gdi::Region& area, const BrushSpec& brush, POINTL brush_origin, MIX mix) const;

 private:
  EngineDevice& device_;
  POINTL origin_;
};

// The ternary raster operation that draws the brush as R2 code `rop2` does.
BYTE Rop3OfRop2(int rop2);
// The bounding rectangle of a region as a RECTL.
RECTL BoundsOf(const gdi::Region& region);

}  // namespace lumaro::ddi
