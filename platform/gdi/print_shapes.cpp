// Lines and shapes on a printer DC. Cosmetic pens become DrvLineTo (one
// solid segment) or DrvStrokePath with LINEATTRS in style units; wide pens
// the area a memory DC's pen covers (wide_lines.h), painted with DrvPaint.
// Interiors are DrvFillPath only in a fill mode the driver declares, else
// DrvPaint of the filled region; an ellipse is a path of curves only for a driver that
// declares them, else flattened.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ddi/engine_objects.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/print_convert.h"
#include "platform/gdi/scan_shapes.h"
#include "platform/gdi/wide_lines.h"

namespace lumaro::gdi {
namespace {

// The styled pens in style units: with three style steps a unit (the
// screen's steps) they are the memory DC's 18/6, 3/3, 9/6/3/6 and 9/3/3/3/3/3.
const std::vector<LONG>& PenStyle(int style) {
  static const std::array<std::vector<LONG>, 5> styles = {
      std::vector<LONG>{}, std::vector<LONG>{6, 2}, std::vector<LONG>{1, 1}, std::vector<LONG>{3, 2, 1, 2},
      std::vector<LONG>{3, 1, 1, 1, 1, 1}};
  return styles[style >= 0 && style <= PS_DASHDOTDOT ? style : 0];
}

bool Styled(const PenObject& pen) { return pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT; }

// A binary code whose result never depends on what is below: a fill and an
// outline drawn over it then give what the memory DC's separate parts give.
bool IgnoresDestination(int rop2) {
  int table = (rop2 - 1) & 0xF;
  return ((table >> 0) & 1) == ((table >> 1) & 1) && ((table >> 2) & 1) == ((table >> 3) & 1);
}

struct Shape {
  DcState& dc;
  ddi::EngineDevice& device;
  Region clip;

  FLONG FillOptions() const { return dc.poly_fill_mode == WINDING ? FP_WINDINGMODE : FP_ALTERNATEMODE; }
  bool FillDeclared() const {
    ULONG caps = device.DevInfo().flGraphicsCaps;
    return (caps & (dc.poly_fill_mode == WINDING ? GCAPS_WINDINGFILL : GCAPS_ALTERNATEFILL)) != 0;
  }
  bool Beziers() const { return (device.DevInfo().flGraphicsCaps & GCAPS_BEZIERS) != 0; }
  bool Combined() const { return (device.Hooks() & HOOK_STROKEANDFILLPATH) != 0 && FillDeclared(); }
  COLORREF PenColor() const { return ResolveColor(dc, dc.pen->color); }
  int Rop() const { return dc.rop2; }

  void Paint(const Region& area, const ddi::BrushSpec& brush, MIX mix) {
    auto paint = std::make_unique<ddi::PaintOperation>();
    paint->area = Region::Combine(area, clip, Region::Op::And);
    if (paint->area.Empty()) return;
    paint->clipped = !(paint->area == area);
    paint->brush = brush;
    paint->brush_origin = dc.brush_org;
    paint->mix = mix;
    Submit(dc, device, std::move(paint));
  }

  // An interior: the path's fill where the driver takes the fill mode, else
  // its region painted.
  void Fill(const ddi::PathShape& path, const Region& region) {
    ddi::BrushSpec brush = SpecOf(dc, dc.brush.get());
    if (brush.kind == ddi::BrushSpec::Kind::None || region.Empty()) return;
    MIX mix = FillMix(dc, brush, Rop());
    if (!FillDeclared()) {
      Paint(region, brush, mix);
      return;
    }
    auto fill = std::make_unique<ddi::FillOperation>();
    fill->path = path;
    fill->brush = brush;
    fill->brush_origin = dc.brush_org;
    fill->mix = mix;
    fill->options = FillOptions();
    fill->clip = clip;
    Submit(dc, device, std::move(fill));
  }

  // A cosmetic outline: styled lines draw their gaps in the background
  // colour in the opaque mode, as a second stroke of the gaps.
  void Stroke(const ddi::PathShape& path, bool styled) {
    MIX mix = MakeMix(Rop(), Rop());
    if (styled && dc.bk_mode == OPAQUE) {
      // Each line's gaps and dashes come before the next line, so that where
      // lines meet the later one shows, as on a memory DC; the style runs on
      // from line to line.
      ddi::LineStyle dashes{LA_STYLED, PenStyle(dc.pen->style), 0};
      for (const auto& figure : ddi::FlattenPath(path))
        for (size_t i = 0; i + 1 < figure.size(); ++i) {
          ddi::PathShape line;
          line.figures.push_back(PointsFigure(&figure[i], 2, false));
          ddi::LineStyle gaps = dashes;
          gaps.fl |= LA_STARTGAP;
          StrokeLine(line, gaps, ResolveColor(dc, dc.bk_color), mix);
          StrokeLine(line, dashes, PenColor(), mix);
          dashes.state = ddi::StyleStateAfter(dashes, figure[i], figure[i + 1], device.Info());
        }
      return;
    }
    StrokeLine(path, styled ? ddi::LineStyle{LA_STYLED, PenStyle(dc.pen->style), 0} : ddi::LineStyle{}, PenColor(), mix);
  }

  void StrokeLine(const ddi::PathShape& path, const ddi::LineStyle& style, COLORREF color, MIX mix) {
    auto stroke = std::make_unique<ddi::StrokeOperation>();
    stroke->path = path;
    stroke->style = style;
    stroke->color = color;
    stroke->mix = mix;
    stroke->clip = clip;
    Submit(dc, device, std::move(stroke));
  }

  void StrokeAndFill(const ddi::PathShape& path) {
    ddi::BrushSpec brush = SpecOf(dc, dc.brush.get());
    auto both = std::make_unique<ddi::StrokeFillOperation>();
    both->path = path;
    both->stroke = PenColor();
    both->fill = brush;
    both->brush_origin = dc.brush_org;
    both->mix = FillMix(dc, brush, Rop());
    both->options = FillOptions();
    both->clip = clip;
    Submit(dc, device, std::move(both));
  }

  // What a memory DC's wide pen covers along the lines, on the page.
  Region WideLines(const std::vector<POINT>& points, bool closed) {
    RECT box = clip.Box();
    return WideLineArea(points.data(), points.size(), closed, dc.pen->width, box.top, box.bottom);
  }

  // The outline of lines through device points, as the pen draws it.
  void Outline(const std::vector<POINT>& points, bool closed) {
    const PenObject& pen = *dc.pen;
    if (pen.style == PS_NULL || points.size() < 2) return;
    if (pen.width > 1 && !Styled(pen)) {
      Paint(WideLines(points, closed), SolidSpec(PenColor()), MakeMix(Rop(), Rop()));
      return;
    }
    if (!Styled(pen) && !closed && points.size() == 2) {
      if (points[0].x == points[1].x && points[0].y == points[1].y) return;
      auto line = std::make_unique<ddi::LineOperation>();
      line->a = points[0];
      line->b = points[1];
      line->color = PenColor();
      line->mix = MakeMix(Rop(), Rop());
      line->clip = clip;
      Submit(dc, device, std::move(line));
      return;
    }
    ddi::PathShape path;
    path.figures.push_back(PointsFigure(points.data(), static_cast<int>(points.size()), closed));
    Stroke(path, Styled(pen));
  }

  // The path of the ellipse inscribed in a pixel box: four curves, or their
  // lines for a driver that does not declare curves. The engine draws it as
  // the memory DC's ellipse of that box.
  ddi::PathShape EllipsePath(const RECT& r) {
    constexpr double kappa = 0.5522847498;
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    auto fix = [](double x, double y) {
      return POINTFIX{static_cast<FIX>(std::lround(x * 16)), static_cast<FIX>(std::lround(y * 16))};
    };
    ddi::PathShape path;
    ddi::PathShape::Figure figure;
    figure.beziers = true;
    figure.closed = true;
    figure.points = {fix(cx + rx, cy),
                     fix(cx + rx, cy + ry * kappa), fix(cx + rx * kappa, cy + ry), fix(cx, cy + ry),
                     fix(cx - rx * kappa, cy + ry), fix(cx - rx, cy + ry * kappa), fix(cx - rx, cy),
                     fix(cx - rx, cy - ry * kappa), fix(cx - rx * kappa, cy - ry), fix(cx, cy - ry),
                     fix(cx + rx * kappa, cy - ry), fix(cx + rx, cy - ry * kappa), fix(cx + rx, cy)};
    path.figures.push_back(std::move(figure));
    path.fl = PO_BEZIERS | PO_ELLIPSE;
    path.ellipse = r;
    if (Beziers()) return path;
    ddi::PathShape lines;
    lines.fl = PO_ELLIPSE;
    lines.ellipse = r;
    for (auto& flat : ddi::FlattenPath(path)) {
      flat.pop_back();  // closed: the figure says so
      lines.figures.push_back(PointsFigure(flat.data(), static_cast<int>(flat.size()), true));
    }
    return lines;
  }
};

RECT DeviceBox(DcState& dc, int left, int top, int right, int bottom) {
  Painter painter(dc);
  POINT a = painter.ToSurface(left, top), b = painter.ToSurface(right, bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ddi::PathShape RectPath(const RECT& r) {
  ddi::PathShape path;
  path.figures.push_back(RectFigure(r));
  return path;
}

std::vector<POINT> DevicePoints(DcState& dc, const POINT* points, int count) {
  Painter painter(dc);
  std::vector<POINT> p;
  for (int i = 0; i < count; ++i) p.push_back(painter.ToSurface(points[i]));
  return p;
}

Region EllipseRegion(const RECT& r) {
  return Region::FromRowSpans(r.top, EllipseRows(r.left, r.top, r.right, r.bottom));
}

}  // namespace

BOOL PrintLine(DcState& dc, POINT from, POINT to) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return TRUE;
  Painter painter(dc);
  Shape shape{dc, *device, PageClip(dc, *device)};
  shape.Outline({painter.ToSurface(from), painter.ToSurface(to)}, false);
  return TRUE;
}

BOOL PrintPolyline(DcState& dc, const POINT* points, int count) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return TRUE;
  Shape shape{dc, *device, PageClip(dc, *device)};
  shape.Outline(DevicePoints(dc, points, count), false);
  return TRUE;
}

BOOL PrintRectangle(DcState& dc, int left, int top, int right, int bottom) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return TRUE;
  RECT r = DeviceBox(dc, left, top, right, bottom);
  Shape shape{dc, *device, PageClip(dc, *device)};
  const PenObject& pen = *dc.pen;
  if (pen.style == PS_NULL) {
    // Without a pen the fill covers one pixel less to the right and bottom.
    RECT inside{r.left, r.top, r.right - 1, r.bottom - 1};
    shape.Fill(RectPath(inside), Region::FromRect(inside.left, inside.top, inside.right, inside.bottom));
    return TRUE;
  }
  int w = pen.width;
  RECT outer = r;
  if (pen.style != PS_INSIDEFRAME) {
    int half = (w - 1) / 2, rest = w - 1 - half;
    outer = RECT{r.left - half, r.top - half, r.right + rest, r.bottom + rest};
  }
  RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  bool has_inside = inner.left < inner.right && inner.top < inner.bottom;
  // A one-pixel outline is a stroke of the corners' path, which covers each
  // frame pixel once where the rectangle is at least two pixels each way.
  bool stroked = w == 1 && (Styled(pen) || (r.right - r.left >= 2 && r.bottom - r.top >= 2));
  RECT corners{r.left, r.top, r.right - 1, r.bottom - 1};
  ddi::BrushSpec brush = SpecOf(dc, dc.brush.get());
  if (stroked && !Styled(pen) && has_inside && shape.Combined() && IgnoresDestination(dc.rop2) &&
      brush.kind != ddi::BrushSpec::Kind::None) {
    shape.StrokeAndFill(RectPath(corners));
    return TRUE;
  }
  if (has_inside) shape.Fill(RectPath(inner), Region::FromRect(inner.left, inner.top, inner.right, inner.bottom));
  if (stroked) {
    shape.Stroke(RectPath(corners), Styled(pen));
    return TRUE;
  }
  Region frame = Region::Combine(Region::FromRect(outer.left, outer.top, outer.right, outer.bottom),
                                 Region::FromRect(inner.left, inner.top, inner.right, inner.bottom), Region::Op::Diff);
  shape.Paint(frame, SolidSpec(shape.PenColor()), MakeMix(dc.rop2, dc.rop2));
  return TRUE;
}

BOOL PrintEllipse(DcState& dc, int left, int top, int right, int bottom) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return TRUE;
  RECT r = DeviceBox(dc, left, top, right, bottom);
  Shape shape{dc, *device, PageClip(dc, *device)};
  const PenObject& pen = *dc.pen;
  if (pen.style == PS_NULL) {
    shape.Fill(shape.EllipsePath(r), EllipseRegion(r));
    return TRUE;
  }
  // The memory DC draws an ellipse's outline solid whatever the pen's style.
  int w = pen.width;
  RECT inner{r.left + w, r.top + w, r.right - w, r.bottom - w};
  ddi::BrushSpec brush = SpecOf(dc, dc.brush.get());
  if (w == 1 && shape.Combined() && IgnoresDestination(dc.rop2) && brush.kind != ddi::BrushSpec::Kind::None &&
      !EllipseRegion(inner).Empty()) {
    shape.StrokeAndFill(shape.EllipsePath(r));
    return TRUE;
  }
  shape.Fill(shape.EllipsePath(inner), EllipseRegion(inner));
  if (w == 1) {
    ddi::PathShape outline = shape.EllipsePath(r);
    auto stroke = std::make_unique<ddi::StrokeOperation>();
    stroke->path = outline;
    stroke->color = shape.PenColor();
    stroke->mix = MakeMix(dc.rop2, dc.rop2);
    stroke->clip = shape.clip;
    Submit(dc, *device, std::move(stroke));
    return TRUE;
  }
  Region ring = Region::Combine(EllipseRegion(r), EllipseRegion(inner), Region::Op::Diff);
  shape.Paint(ring, SolidSpec(shape.PenColor()), MakeMix(dc.rop2, dc.rop2));
  return TRUE;
}

BOOL PrintPolygon(DcState& dc, const POINT* points, int count) {
  if (DrawingRefused(dc)) return FALSE;
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return TRUE;
  std::vector<POINT> p = DevicePoints(dc, points, count);
  Shape shape{dc, *device, PageClip(dc, *device)};
  int first = 0;
  RowSpans rows = PolygonRows(p.data(), count, dc.poly_fill_mode, &first);
  Region fill = Region::FromRowSpans(first, rows);
  ddi::PathShape path;
  path.figures.push_back(PointsFigure(p.data(), count, true));
  const PenObject& pen = *dc.pen;
  bool solid_line = pen.style != PS_NULL && pen.width == 1 && !Styled(pen);
  // The memory DC fills, then draws the outline over the fill: one call says as much.
  if (solid_line && shape.Combined() && !fill.Empty() &&
      SpecOf(dc, dc.brush.get()).kind != ddi::BrushSpec::Kind::None) {
    shape.StrokeAndFill(path);
    return TRUE;
  }
  shape.Fill(path, fill);
  shape.Outline(p, true);
  return TRUE;
}

}  // namespace lumaro::gdi
