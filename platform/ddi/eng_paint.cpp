// EngPaint and EngFillPath, and the canvas helpers the drawing services share.
#include "platform/ddi/engine_canvas.h"
#include "platform/ddi/engine_objects.h"
#include "platform/gdi/painter.h"

namespace lumaro::ddi {

// The state shares the surface's bitmap, so drawing lands directly in the surface's pixels. The
// caller owns the state and keeps it alive while a painter works on it.
std::unique_ptr<gdi::DcState> CanvasState(EngineSurface& surface) {
  auto dc = std::make_unique<gdi::DcState>();
  dc->bitmap = surface.bitmap;
  return dc;
}

// A device colour in iSolidColor wins; the engine's own brush description is consulted only
// without one. Colours for hatches and patterns are written to the DC state, so FillArea calls
// this before it builds the painter. A false return may follow a partly filled `out`, which must
// then not be used.
bool DrawingBrush(BRUSHOBJ* brush, const ColorFormat& colors, gdi::DcState& dc, gdi::BrushObject* out) {
  if (brush == nullptr) return false;
  if (brush->iSolidColor != kNotSolidColor) {
    out->style = BS_SOLID;
    out->color = colors.ToColor(brush->iSolidColor);
    return true;
  }
  EngineBrush* own = EngineBrush::Of(brush);
  if (own == nullptr) return false;
  const BrushSpec& wanted = own->wanted;
  switch (wanted.kind) {
    case BrushSpec::Kind::Solid:
      out->style = BS_SOLID;
      out->color = wanted.color;
      return true;
    case BrushSpec::Kind::Hatch:
      out->style = BS_HATCHED;
      out->hatch = wanted.hatch;
      out->color = wanted.color;
      dc.bk_color = wanted.background;
      return true;
    case BrushSpec::Kind::Pattern:
      if (!wanted.pattern) return false;
      out->style = BS_PATTERN;
      // The drawing brush takes a non-const surface, hence the cast; the pixels stay shared with
      // the engine brush, not copied.
      out->pattern = std::const_pointer_cast<gdi::Surface>(wanted.pattern);
      dc.text_color = wanted.foreground;
      dc.bk_color = wanted.background;
      return true;
    case BrushSpec::Kind::None: return false;
  }
  return false;
}

// An empty result means there is no colour to draw with, and the line and text services turn it
// into FALSE.
std::optional<COLORREF> SolidColor(BRUSHOBJ* brush, const ColorFormat& colors) {
  if (brush == nullptr) return std::nullopt;
  if (brush->iSolidColor != kNotSolidColor) return colors.ToColor(brush->iSolidColor);
  if (EngineBrush* own = EngineBrush::Of(brush); own && own->wanted.kind != BrushSpec::Kind::None)
    return own->wanted.color;
  return std::nullopt;
}

// No drawable region means no clipping, which differs from an empty region that lets nothing
// through. On a surface 100 wide, a clip from 80 to 120 leaves 80 to 100.
gdi::Region ClipArea(CLIPOBJ* clip, const EngineSurface& surface) {
  gdi::Region all = gdi::Region::FromRect(0, 0, surface.so.sizlBitmap.cx, surface.so.sizlBitmap.cy);
  auto drawable = DrawableRegion(clip);
  return drawable ? gdi::Region::Combine(all, *drawable, gdi::Region::Op::And) : all;
}

gdi::Region VisibleArea(const gdi::Region& area, CLIPOBJ* clip, const EngineSurface& surface) {
  return gdi::Region::Combine(area, ClipArea(clip, surface), gdi::Region::Op::And);
}

// The DC state gets no clip here, so an area that was not cut first could reach past the surface.
// An empty area still succeeds and advances iUniq.
bool FillArea(EngineSurface& surface, const gdi::Region& area, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix) {
  if (!surface.bitmap) return false;
  auto dc = CanvasState(surface);
  gdi::BrushObject drawing;
  if (!DrawingBrush(brush, surface.colors, *dc, &drawing)) return false;
  if (brush_origin) dc->brush_org = POINT{brush_origin->x, brush_origin->y};
  // The foreground code is in bits 0 to 7 and the background code in bits 8 to 15. Mix 0x0B0D
  // gives foreground 13 (R2_COPYPEN) and background 11 (R2_NOP), so gaps stay transparent; 0x0D0D
  // paints them opaque.
  int foreground = static_cast<int>(mix & 0xFF), background = static_cast<int>((mix >> 8) & 0xFF);
  if (foreground < R2_BLACK || foreground > R2_WHITE) foreground = R2_COPYPEN;
  dc->bk_mode = background == R2_NOP ? TRANSPARENT : OPAQUE;
  gdi::Painter painter(*dc);
  if (!painter.Ok()) return false;
  for (const auto& band : area.Bands())
    for (int y = band.top; y < band.bottom; ++y)
      for (auto [a, b] : band.spans) painter.FillSpan(y, a, b, drawing, foreground);
  ++surface.so.iUniq;
  return true;
}

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

BOOL EngPaint(SURFOBJ* target, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix) {
  std::unique_ptr<EngineSurface> wrapper;
  EngineSurface* surface = SurfaceOfObject(target, &wrapper);
  if (!surface) return FALSE;
  // The clip is the area to paint; a trivial one covers its bounds.
  lumaro::gdi::Region area;
  // DrawableRegion reads a trivial clip that is not the engine's own as no clip at all, which
  // would paint the whole surface. The bounds are therefore made into the area here, and the null
  // clip leaves only the cut to the surface.
  if (clip && clip->iDComplexity == DC_TRIVIAL) {
    const RECTL& b = clip->rclBounds;
    area = VisibleArea(lumaro::gdi::Region::FromRect(b.left, b.top, b.right, b.bottom), nullptr, *surface);
  } else {
    area = ClipArea(clip, *surface);
  }
  return FillArea(*surface, area, brush, brush_origin, mix) ? TRUE : FALSE;
}

BOOL EngFillPath(SURFOBJ* target, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix,
                 FLONG options) {
  std::unique_ptr<EngineSurface> wrapper;
  EngineSurface* surface = SurfaceOfObject(target, &wrapper);
  EnginePath* p = EnginePath::Of(path);
  if (!surface || !p) return FALSE;
  lumaro::gdi::Region area = VisibleArea(FillRegion(p->shape, options), clip, *surface);
  return FillArea(*surface, area, brush, brush_origin, mix) ? TRUE : FALSE;
}
