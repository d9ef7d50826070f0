// EngLineTo, EngStrokePath and EngStrokeAndFillPath: cosmetic lines walked
// pixel by pixel as the memory DC's pens walk them, styled by the device's
// style steps. Geometric wide lines are drawn as cosmetic ones.
#include "platform/ddi/engine_canvas.h"
#include "platform/ddi/engine_device.h"
#include "platform/ddi/engine_objects.h"
#include "platform/gdi/line_walk.h"
#include "platform/gdi/painter.h"

namespace lumaro::ddi {
namespace {

// The low byte of a mix is the foreground code. Values outside R2_BLACK to R2_WHITE (1 to 16) fall
// back to R2_COPYPEN, so a mix of 0 gives R2_COPYPEN while 0x0B07 gives 7.
int ForegroundRop(MIX mix) {
  int rop2 = static_cast<int>(mix & 0xFF);
  return rop2 >= R2_BLACK && rop2 <= R2_WHITE ? rop2 : R2_COPYPEN;
}

// Draws with one colour: a brush that SolidColor cannot reduce to a colour fails the call before
// any pixel changes.
bool Stroke(EngineSurface& surface, EnginePath& path, CLIPOBJ* clip, BRUSHOBJ* brush, LINEATTRS* line, MIX mix) {
  auto color = SolidColor(brush, surface.colors);
  if (!surface.bitmap || !color) return false;
  int rop2 = ForegroundRop(mix);
  // An ellipse the engine traced is drawn as the ring a memory DC draws.
  if (path.shape.ellipse && (line == nullptr || !(line->fl & LA_STYLED))) {
    gdi::Region ring = StrokeRegion(path.shape, LineStyle{}, GDIINFO{});
    // FillArea takes the colour from iSolidColor alone here, so a bare BRUSHOBJ on the stack is
    // enough. The colour goes back to the device's form because DrawingBrush converts it again.
    // FillArea also advances iUniq, which is why this early return does not.
    BRUSHOBJ solid{surface.colors.FromColor(*color), nullptr, 0};
    return FillArea(surface, VisibleArea(ring, clip, surface), &solid, nullptr, MakeMix(rop2, rop2));
  }
  auto dc = CanvasState(surface);
  if (auto region = DrawableRegion(clip)) dc->clip = *region;
  gdi::Painter painter(*dc);
  EngineDevice* device = FindDevice(surface.so.hdev);
  LineStyler styler(line, device ? &device->Info() : nullptr);
  // Each figure is a run of points joined pairwise; one with fewer than two points draws nothing.
  for (const auto& figure : FlattenPath(path.shape))
    for (size_t i = 0; i + 1 < figure.size(); ++i) {
      styler.BeginLine(figure[i], figure[i + 1]);
      // The styler is stepped for each walked pixel, before the painter applies the clip, so
      // clipping part of a line does not shift its dashes.
      gdi::WalkLine(figure[i], figure[i + 1], [&](int x, int y) {
        if (styler.Next()) painter.Plot(x, y, *color, rop2);
      });
    }
  ++surface.so.iUniq;
  return true;
}

}  // namespace

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

BOOL EngLineTo(SURFOBJ* target, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL*,
               MIX mix) {
  // SurfaceOfObject may hand back a record held by this wrapper, so the wrapper has to live until
  // the last use of the surface.
  std::unique_ptr<EngineSurface> wrapper;
  EngineSurface* surface = SurfaceOfObject(target, &wrapper);
  if (!surface || !surface->bitmap) return FALSE;
  auto color = SolidColor(brush, surface->colors);
  if (!color) return FALSE;
  auto dc = CanvasState(*surface);
  if (auto region = DrawableRegion(clip)) dc->clip = *region;
  lumaro::gdi::Painter painter(*dc);
  int rop2 = static_cast<int>(mix & 0xFF);
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
  lumaro::gdi::WalkLine(POINT{x1, y1}, POINT{x2, y2}, [&](int x, int y) { painter.Plot(x, y, *color, rop2); });
  ++surface->so.iUniq;
  return TRUE;
}

BOOL EngStrokePath(SURFOBJ* target, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* brush, POINTL*,
                   LINEATTRS* line, MIX mix) {
  std::unique_ptr<EngineSurface> wrapper;
  EngineSurface* surface = SurfaceOfObject(target, &wrapper);
  EnginePath* p = EnginePath::Of(path);
  if (!surface || !p) return FALSE;
  return Stroke(*surface, *p, clip, brush, line, mix) ? TRUE : FALSE;
}

BOOL EngStrokeAndFillPath(SURFOBJ* target, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* stroke,
                          LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin, MIX mix, FLONG options) {
  std::unique_ptr<EngineSurface> wrapper;
  EngineSurface* surface = SurfaceOfObject(target, &wrapper);
  EnginePath* p = EnginePath::Of(path);
  if (!surface || !p) return FALSE;
  // The fill first, then the outline over it, with one mix for both.
  lumaro::gdi::Region area = VisibleArea(FillRegion(p->shape, options), clip, *surface);
  // A null fill brush skips the interior and still draws the outline. A fill that fails ends the
  // call with no outline; a stroke that fails leaves the fill on the surface.
  if (fill && !FillArea(*surface, area, fill, brush_origin, mix)) return FALSE;
  return Stroke(*surface, *p, clip, stroke, line, mix) ? TRUE : FALSE;
}
