// Lines, paths and fills of the PDF printer: cosmetic lines one device pixel
// wide along pixel centres (styled in the engine's style units), filled
// paths and painted areas in solid colours. Another brush or mix goes to the
// engine's services on the page bitmap.
#include <vector>

#include "platform/pdfprint/pdf_device.h"

namespace pdfprint {
namespace {

constexpr int kCopyPen = 13;  // R2_COPYPEN
constexpr int kBlack = 1;     // R2_BLACK
constexpr int kWhite = 16;    // R2_WHITE
constexpr double kFix = 16.0;

// The colour a mix paints with a brush, or false when it depends on what is
// below (or the brush is not solid).
bool MixColor(BRUSHOBJ* brush, MIX mix, ULONG* color) {
  int code = static_cast<int>(mix & 0xFF);
  if (code == kBlack) return *color = 0, true;
  if (code == kWhite) return *color = 0xFFFFFF, true;
  return code == kCopyPen && SolidColor(brush, color);
}

// The path's figures as cairo's current path, moved by `offset` pixels.
void TracePath(Device& d, PATHOBJ* path, double offset) {
  cairo_new_path(d.cr);
  PATHOBJ_vEnumStart(path);
  PATHDATA data{};
  for (bool more = true; more;) {
    more = PATHOBJ_bEnum(path, &data) != FALSE;
    ULONG i = 0;
    auto x = [&](ULONG k) { return data.pptfx[k].x / kFix + offset; };
    auto y = [&](ULONG k) { return data.pptfx[k].y / kFix + offset; };
    if (data.count == 0 || data.pptfx == nullptr) continue;
    if (data.flags & PD_BEGINSUBPATH) {
      cairo_move_to(d.cr, x(0), y(0));
      i = 1;
    }
    if (data.flags & PD_BEZIERS) {
      for (; i + 2 < data.count; i += 3)
        cairo_curve_to(d.cr, x(i), y(i), x(i + 1), y(i + 1), x(i + 2), y(i + 2));
    } else {
      for (; i < data.count; ++i) cairo_line_to(d.cr, x(i), y(i));
    }
    if ((data.flags & PD_ENDSUBPATH) && (data.flags & PD_CLOSEFIGURE)) cairo_close_path(d.cr);
  }
}

void SetLine(Device& d, const LINEATTRS* line) {
  cairo_set_line_width(d.cr, 1.0);
  cairo_set_line_cap(d.cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(d.cr, CAIRO_LINE_JOIN_MITER);
  if (line == nullptr) return;
  if (line->fl & LA_GEOMETRIC) {
    double width = line->elWidth.e > 0 ? line->elWidth.e : 1.0;
    cairo_set_line_width(d.cr, width);
    cairo_set_line_cap(d.cr, line->iEndCap == ENDCAP_ROUND    ? CAIRO_LINE_CAP_ROUND
                             : line->iEndCap == ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(d.cr, line->iJoin == JOIN_ROUND   ? CAIRO_LINE_JOIN_ROUND
                              : line->iJoin == JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
  }
  // Style entries count style units; three pixels a unit (the device's steps).
  std::vector<double> dashes;
  if (line->fl & LA_ALTERNATE) dashes = {1.0, 1.0};
  if ((line->fl & LA_STYLED) && line->pstyle != nullptr && line->cstyle > 0 && line->cstyle <= 16)
    for (ULONG i = 0; i < line->cstyle; ++i) {
      double units = (line->fl & LA_GEOMETRIC) ? line->pstyle[i].e : static_cast<double>(line->pstyle[i].l);
      dashes.push_back(units > 0 ? units * 3.0 : 1.0);
    }
  if (!dashes.empty())
    cairo_set_dash(d.cr, dashes.data(), static_cast<int>(dashes.size()),
                   (line->fl & LA_STARTGAP) ? dashes[0] : 0.0);
}

}  // namespace

BOOL StrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                POINTL* brush_origin, LINEATTRS* line, MIX mix) {
  Device* d = DeviceOf(surface);
  ULONG color = 0;
  if (!d || !d->cr || !path) return FALSE;
  if (!MixColor(brush, mix, &color)) {
    EngineDraws(*d);
    return EngStrokePath(surface, path, clip, xform, brush, brush_origin, line, mix);
  }
  if (!BeginClipped(*d, clip)) return TRUE;
  SetColor(*d, color);
  SetLine(*d, line);
  // A cosmetic line covers the pixels whose centres it passes.
  TracePath(*d, path, (line && (line->fl & LA_GEOMETRIC)) ? 0.0 : 0.5);
  cairo_stroke(d->cr);
  EndClipped(*d);
  return TRUE;
}

BOOL FillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix,
              FLONG options) {
  Device* d = DeviceOf(surface);
  ULONG color = 0;
  if (!d || !d->cr || !path) return FALSE;
  if (!MixColor(brush, mix, &color)) {
    EngineDraws(*d);
    return EngFillPath(surface, path, clip, brush, brush_origin, mix, options);
  }
  if (!BeginClipped(*d, clip)) return TRUE;
  SetColor(*d, color);
  // Pixels are filled whose centres lie inside: the figure itself, unmoved.
  TracePath(*d, path, 0.0);
  cairo_set_fill_rule(d->cr, (options & FP_WINDINGMODE) ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(d->cr);
  EndClipped(*d);
  return TRUE;
}

BOOL LineTo(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL* bounds,
            MIX mix) {
  Device* d = DeviceOf(surface);
  ULONG color = 0;
  if (!d || !d->cr) return FALSE;
  if (!MixColor(brush, mix, &color)) {
    EngineDraws(*d);
    return EngLineTo(surface, clip, brush, x1, y1, x2, y2, bounds, mix);
  }
  if (!BeginClipped(*d, clip)) return TRUE;
  SetColor(*d, color);
  SetLine(*d, nullptr);
  cairo_move_to(d->cr, x1 + 0.5, y1 + 0.5);
  cairo_line_to(d->cr, x2 + 0.5, y2 + 0.5);
  cairo_stroke(d->cr);
  EndClipped(*d);
  return TRUE;
}

BOOL Paint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix) {
  Device* d = DeviceOf(surface);
  ULONG color = 0;
  if (!d || !d->cr || !clip) return FALSE;
  if (!MixColor(brush, mix, &color)) {
    EngineDraws(*d);
    return EngPaint(surface, clip, brush, brush_origin, mix);
  }
  // The clip is the area to paint.
  if (!BeginClipped(*d, clip)) return TRUE;
  SetColor(*d, color);
  const RECTL& r = clip->rclBounds;
  cairo_rectangle(d->cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(d->cr);
  EndClipped(*d);
  return TRUE;
}

}  // namespace pdfprint
