/*
 * Turns a printer DC's state into the values the print engine takes, and passes finished
 * operations to its device. A drawing call typically builds its brush with SpecOf, limits its area
 * with PageClip, and hands the result to Submit. Colours are resolved against the DC at that
 * moment, so later changes to its text or background colour do not reach a spec already built.
 */
#include "platform/gdi/print_convert.h"

#include <algorithm>

namespace lumaro::gdi {

RECT PageRect(const ddi::EngineDevice& device) {
  SIZE page = device.Page();
  return RECT{0, 0, page.cx, page.cy};
}

Region PageClip(const DcState& dc, const ddi::EngineDevice& device) {
  RECT page = PageRect(device);
  Region all = Region::FromRect(page.left, page.top, page.right, page.bottom);
  // A DC with no clip region may draw on the whole page.
  return dc.clip ? Region::Combine(all, *dc.clip, Region::Op::And) : all;
}

ddi::BrushSpec SolidSpec(COLORREF color) {
  ddi::BrushSpec wanted;
  wanted.kind = ddi::BrushSpec::Kind::Solid;
  wanted.color = color & 0xFFFFFF;
  return wanted;
}

ddi::BrushSpec SpecOf(const DcState& dc, const BrushObject* brush) {
  ddi::BrushSpec wanted;
  // Brushes that paint nothing come back as the untouched spec; the fills compare its kind with
  // None and stop there.
  if (brush == nullptr) return wanted;
  switch (brush->style) {
    case BS_SOLID: return SolidSpec(ResolveColor(dc, brush->color));
    case BS_HATCHED:
      wanted.kind = ddi::BrushSpec::Kind::Hatch;
      wanted.color = ResolveColor(dc, brush->color);
      wanted.background = ResolveColor(dc, dc.bk_color);
      // Keeps the index within the six standard hatches, HS_HORIZONTAL (0) to HS_DIAGCROSS (5).
      wanted.hatch = std::clamp(brush->hatch, 0, 5);
      return wanted;
    case BS_PATTERN:
    case BS_DIBPATTERN:
      if (!brush->pattern || brush->pattern->Width() == 0 || brush->pattern->Height() == 0) return wanted;
      wanted.kind = ddi::BrushSpec::Kind::Pattern;
      wanted.pattern = brush->pattern;
      // A one-bit pattern draws its 0 bits in the text colour, its 1 bits in the background colour.
      if (brush->pattern->BitsPerPixel() == 1) {
        wanted.foreground = ResolveColor(dc, dc.text_color);
        wanted.background = ResolveColor(dc, dc.bk_color);
      }
      return wanted;
    default: return wanted;
  }
}

MIX FillMix(const DcState& dc, const ddi::BrushSpec& brush, int rop2) {
  bool transparent = brush.kind == ddi::BrushSpec::Kind::Hatch && dc.bk_mode != OPAQUE;
  // The second code applies to the gaps between hatch lines; R2_NOP there leaves what is already
  // on the page showing through.
  return MakeMix(rop2, transparent ? R2_NOP : rop2);
}

void Submit(DcState& dc, ddi::EngineDevice& device, std::unique_ptr<ddi::Operation> operation) {
  // The waiting rectangle must be recorded first, or it would cover the drawing that follows it. A
  // null operation only flushes it, as EndPage does before closing the page.
  if (dc.printer && dc.printer->pending_opaque) {
    auto fill = std::make_unique<ddi::BlitOperation>();
    fill->target = dc.printer->pending_opaque->rect;
    fill->brush = SolidSpec(dc.printer->pending_opaque->color);
    fill->rop4 = 0xF0F0;
    fill->clip = PageClip(dc, device);
    // Cleared so that the next call does not paint it again.
    dc.printer->pending_opaque.reset();
    device.Record(std::move(fill));
  }
  if (operation) device.Record(std::move(operation));
}

ddi::PathShape::Figure RectFigure(const RECT& r) {
  POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  return PointsFigure(corners, 4, true);
}

ddi::PathShape::Figure PointsFigure(const POINT* points, int count, bool closed) {
  ddi::PathShape::Figure figure;
  // LTOFX converts to 28.4 fixed point, so pixel 3 becomes 48.
  for (int i = 0; i < count; ++i) figure.points.push_back(POINTFIX{LTOFX(points[i].x), LTOFX(points[i].y)});
  figure.closed = closed;
  return figure;
}

}  // namespace lumaro::gdi
