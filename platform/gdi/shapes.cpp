// Lines and filled shapes, with Windows' pixel rules: a line leaves out its
// last point; a rectangle or ellipse covers [left, right) x [top, bottom).
#include <algorithm>
#include <array>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/line_walk.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/scan_shapes.h"
#include "platform/gdi/wide_lines.h"

using namespace lumaro::gdi;

namespace {

// On/off run lengths of the styled pens.
const std::vector<int>& StylePattern(int style) {
  // Indexed by the pen style itself. PS_SOLID and styles outside the table, such as PS_NULL and
  // PS_INSIDEFRAME, get the empty pattern, which PenDrawer::Point draws unbroken. The table is
  // static because PenDrawer keeps a reference into it.
  static const std::array<std::vector<int>, 5> patterns = {
      std::vector<int>{}, std::vector<int>{18, 6}, std::vector<int>{3, 3}, std::vector<int>{9, 6, 3, 6},
      std::vector<int>{9, 3, 3, 3, 3, 3}};
  return patterns[style >= 0 && style <= PS_DASHDOTDOT ? style : 0];
}

// Draws the pixels of one-pixel lines with the DC's pen; `step` counts
// pixels drawn so far in a run of connected lines, which styled pens
// continue. Wide pens draw their area instead (DrawWide).
class PenDrawer {
 public:
  // Both colours are resolved once here. The painter and the pen are held by reference and must
  // outlive the drawer.
  PenDrawer(Painter& painter, const PenObject& pen)
      : painter_(painter), pen_(pen), color_(ResolveColor(painter.Dc(), pen.color)),
        bk_(ResolveColor(painter.Dc(), painter.Dc().bk_color)), pattern_(StylePattern(pen.style)) {}

  bool Null() const { return pen_.style == PS_NULL; }

  void Point(int x, int y) {
    int rop2 = painter_.Dc().rop2;
    COLORREF c = color_;
    if (!pattern_.empty()) {
      int period = 0;
      for (int v : pattern_) period += v;
      // The position is counted for gap pixels too. With the pattern 18, 6 the period is 24: pixel
      // 20 passes the first run, leaves 2, and falls in the second run, which is a gap because its
      // index is odd.
      int pos = step_++ % period;
      bool on = true;
      for (size_t i = 0; i < pattern_.size(); ++i) {
        if (pos < pattern_[i]) {
          on = (i % 2) == 0;
          break;
        }
        pos -= pattern_[i];
      }
      if (!on) {
        // Gaps are left untouched unless the background mode is OPAQUE, when they are painted in
        // the background colour.
        if (painter_.Dc().bk_mode != OPAQUE) return;
        c = bk_;
      }
    }
    painter_.Plot(x, y, c, rop2);
  }

  // From a towards b, b itself left out.
  void Line(POINT a, POINT b) {
    WalkLine(a, b, [this](int x, int y) { Point(x, y); });
  }

 private:
  Painter& painter_;
  const PenObject& pen_;
  COLORREF color_;
  COLORREF bk_;
  const std::vector<int>& pattern_;
  int step_ = 0;
};

// Expects the region in surface coordinates; every row of a band shares the same spans.
void FillRegionRows(Painter& painter, const Region& region, const BrushObject& brush, int rop2) {
  for (const auto& band : region.Bands())
    for (int y = band.top; y < band.bottom; ++y)
      for (auto [a, b] : band.spans) painter.FillSpan(y, a, b, brush, rop2);
}

// Wraps the pen's colour in a temporary brush so that pen areas take the same span path as fills,
// under the DC's raster operation.
void FillRegionWithPen(Painter& painter, const Region& region, const PenObject& pen) {
  BrushObject solid;
  solid.color = pen.color;
  FillRegionRows(painter, region, solid, painter.Dc().rop2);
}

// The lines through bitmap points as a wide pen covers them, each pixel once.
void DrawWide(Painter& painter, const PenObject& pen, const POINT* points, size_t count, bool closed) {
  // Only rows inside the clip box are asked for, so a line running far off the bitmap costs no
  // extra rows. Painting the area as one region matters for operations such as R2_XORPEN, where a
  // pixel painted twice would be restored.
  RECT box = painter.ClipBox();
  FillRegionWithPen(painter, WideLineArea(points, count, closed, pen.width, box.top, box.bottom), pen);
}

RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The corners are sorted after mapping, so reversed input or a flipped axis still gives left <=
// right and top <= bottom. This also means the result no longer shows that the input was reversed.
RECT ToSurfaceRect(const Painter& painter, const RECT& r) {
  POINT a = painter.ToSurface(r.left, r.top), b = painter.ToSurface(r.right, r.bottom);
  return Normalized(a.x, a.y, b.x, b.y);
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // Unlike LineTo, recording does not end the call: the current point is updated here as well.
  if (dc->recorder) RecordPoint(*dc, emf::kMoveToEx, x, y);
  // Must come before the assignment below, or the caller would get the new point back.
  if (old) *old = dc->current;
  dc->current = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // The recorder is asked before the printer, so a DC that has one records the call and draws
  // nothing here.
  if (dc->recorder) return RecordLineTo(*dc, x, y);
  if (dc->printer) {
    PrintLine(*dc, dc->current, POINT{x, y});
    dc->current = POINT{x, y};
    return TRUE;
  }
  Painter painter(*dc);
  if (!painter.Ok()) return FALSE;
  PenDrawer pen(painter, *dc->pen);
  // Widths 0 and 1 take the pixel walk, which follows the pen's pattern; wider pens are filled as
  // an unbroken area. A null pen draws nothing, yet the current point still moves below.
  if (!pen.Null() && dc->pen->width > 1) {
    POINT line[2] = {painter.ToSurface(dc->current), painter.ToSurface(x, y)};
    DrawWide(painter, *dc->pen, line, 2, false);
  } else if (!pen.Null()) {
    pen.Line(painter.ToSurface(dc->current), painter.ToSurface(x, y));
  }
  dc->current = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  auto dc = FindDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  if (dc->printer) return PrintPolyline(*dc, points, count);
  Painter painter(*dc);
  if (!painter.Ok()) return FALSE;
  PenDrawer pen(painter, *dc->pen);
  if (pen.Null()) return TRUE;
  // Works on a copy, as the caller's points are const and must be mapped to the surface.
  std::vector<POINT> p(points, points + count);
  for (auto& q : p) q = painter.ToSurface(q);
  if (dc->pen->width > 1) {
    DrawWide(painter, *dc->pen, p.data(), p.size(), false);
    return TRUE;
  }
  // Each segment leaves out its last pixel and the next one starts there, so joints are plotted
  // once and only the end of the whole line stays open. The single drawer carries the dash pattern
  // round the corners.
  for (int i = 0; i + 1 < count; ++i) pen.Line(p[i], p[i + 1]);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (dc->recorder) return RecordRectangle(*dc, left, top, right, bottom);
  if (dc->printer) return PrintRectangle(*dc, left, top, right, bottom);
  Painter painter(*dc);
  if (!painter.Ok()) return FALSE;
  RECT r = ToSurfaceRect(painter, RECT{left, top, right, bottom});
  const PenObject& pen = *dc->pen;
  if (pen.style == PS_NULL) {
    // Without a pen the fill covers one pixel less to the right and bottom.
    painter.FillRectWith(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, *dc->brush, dc->rop2);
    return TRUE;
  }
  int w = pen.width;
  RECT outer = r;
  if (pen.style != PS_INSIDEFRAME) {
    // A wide pen is centred on the one-pixel outline.
    int half = (w - 1) / 2, rest = w - 1 - half;
    outer = RECT{r.left - half, r.top - half, r.right + rest, r.bottom + rest};
  }
  RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  if (inner.left < inner.right && inner.top < inner.bottom) painter.FillRectWith(inner, *dc->brush, dc->rop2);
  if (pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT) {
    PenDrawer drawer(painter, pen);
    // Line plots the pixels it is given, so the far sides sit at right - 1 and bottom - 1.
    // Repeating the first corner closes the outline, and each side leaves its end corner to the
    // next.
    POINT c[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                  {r.left, r.top}};
    for (int i = 0; i < 4; ++i) drawer.Line(c[i], c[i + 1]);
    return TRUE;
  }
  // The frame is the outer box less the inner one, so no pixel gets both brush and pen, and
  // corners are painted once whatever the raster operation.
  Region frame = Region::Combine(Region::FromRect(outer.left, outer.top, outer.right, outer.bottom),
                                 Region::FromRect(inner.left, inner.top, inner.right, inner.bottom),
                                 Region::Op::Diff);
  FillRegionWithPen(painter, frame, pen);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (dc->printer) return PrintEllipse(*dc, left, top, right, bottom);
  Painter painter(*dc);
  if (!painter.Ok()) return FALSE;
  RECT r = ToSurfaceRect(painter, RECT{left, top, right, bottom});
  const PenObject& pen = *dc->pen;
  // EllipseRows starts its rows at the top of the box, hence r.top as the first row.
  Region outer = Region::FromRowSpans(r.top, EllipseRows(r.left, r.top, r.right, r.bottom));
  if (pen.style == PS_NULL) {
    FillRegionRows(painter, outer, *dc->brush, dc->rop2);
    return TRUE;
  }
  int w = pen.width;
  // The inner ellipse is inset by the pen width on each side. Once the pen is half the box wide or
  // more, EllipseRows returns no rows and the whole ellipse takes the pen's colour: a box 10 wide
  // with width 5 leaves 5..5.
  Region inner = Region::FromRowSpans(r.top + w, EllipseRows(r.left + w, r.top + w, r.right - w, r.bottom - w));
  FillRegionRows(painter, inner, *dc->brush, dc->rop2);
  FillRegionWithPen(painter, Region::Combine(outer, inner, Region::Op::Diff), pen);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  auto dc = FindDc(hdc);
  // Two points are accepted: they enclose no pixels, but the outline is still drawn there and
  // back.
  if (!dc || !points || count < 2) return FALSE;
  if (dc->printer) return PrintPolygon(*dc, points, count);
  Painter painter(*dc);
  if (!painter.Ok()) return FALSE;
  std::vector<POINT> p(points, points + count);
  for (auto& q : p) q = painter.ToSurface(q);
  int first = 0;
  RowSpans rows = PolygonRows(p.data(), count, dc->poly_fill_mode, &first);
  // The fill comes first so that the outline lies over its edge pixels.
  FillRegionRows(painter, Region::FromRowSpans(first, rows), *dc->brush, dc->rop2);
  PenDrawer pen(painter, *dc->pen);
  if (!pen.Null() && dc->pen->width > 1)
    DrawWide(painter, *dc->pen, p.data(), p.size(), true);
  else if (!pen.Null())
    for (int i = 0; i < count; ++i) pen.Line(p[i], p[(i + 1) % count]);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
  auto dc = FindDc(hdc);
  auto brush = FindAs<BrushObject>(hbrush, ObjectKind::Brush);
  if (!dc || !rect || !brush) return 0;
  if (dc->recorder) return RecordFillRect(*dc, *rect, hbrush);
  if (dc->printer) return rect->right <= rect->left || rect->bottom <= rect->top ? 1 : PrintFillRect(*dc, *rect, *brush);
  Painter painter(*dc);
  if (!painter.Ok()) return 0;
  RECT r = ToSurfaceRect(painter, *rect);
  // Tests the caller's rectangle, not r: the sorting in ToSurfaceRect would make a reversed
  // rectangle look fillable. An empty one counts as success.
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  // R2_COPYPEN is passed outright, so the DC's own raster operation has no effect on this fill.
  painter.FillRectWith(r, *brush, R2_COPYPEN);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
  auto dc = FindDc(hdc);
  auto brush = FindAs<BrushObject>(hbrush, ObjectKind::Brush);
  if (!dc || !rect || !brush) return 0;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  if (dc->printer) return PrintFrameRect(*dc, *rect, *brush);
  Painter painter(*dc);
  if (!painter.Ok()) return 0;
  RECT r = ToSurfaceRect(painter, *rect);
  // The inset is made after mapping, so the frame is one surface pixel thick at any scale.
  Region frame = Region::Combine(Region::FromRect(r.left, r.top, r.right, r.bottom),
                                 Region::FromRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1),
                                 Region::Op::Diff);
  FillRegionRows(painter, frame, *brush, R2_COPYPEN);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  // DSTINVERT uses only the destination, so no brush matters and a second call restores the
  // pixels.
  return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  auto dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  if (dc->printer) return PrintFocusRect(*dc, *rect);
  Painter painter(*dc);
  if (!painter.Ok()) return FALSE;
  RECT r = ToSurfaceRect(painter, *rect);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // A dotted frame drawn with exclusive-or, so that drawing it twice removes it.
  Surface& s = painter.Target();
  // The dots depend on the surface position alone, not on the rectangle's corner, so drawing the
  // same frame again hits the same pixels.
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0 && painter.Visible(x, y)) s.Set(x, y, s.Get(x, y) ^ 0xFFFFFF);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // Every pixel may be visited only once per call, since a second exclusive-or would cancel the
    // first. Hence the test for a frame one pixel high, and the column loop that skips the top and
    // bottom rows.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}
