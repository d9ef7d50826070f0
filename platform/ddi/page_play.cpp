// Playing the page journal's records on a band: each record's engine objects
// are made afresh, offset by the band's origin and cut to the band; the
// driver's entry draws when the surface hooks it, else the engine does.
#include <algorithm>

#include "platform/ddi/engine_objects.h"
#include "platform/ddi/engine_surface.h"
#include "platform/ddi/page_player.h"

namespace lumaro::ddi {
namespace {

using gdi::Region;
using Op = gdi::Region::Op;

Region RectRegion(const RECT& r) { return Region::FromRect(r.left, r.top, r.right, r.bottom); }
RECTL ToRectl(const RECT& r) { return RECTL{r.left, r.top, r.right, r.bottom}; }

// An empty rectangle adds nothing, even one at the page's corner: without these tests, joining {0,
// 0, 0, 0} to {50, 50, 60, 60} would give a box from 0 to 60.
RECT Union(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

BrushSpec Solid(COLORREF color) {
  BrushSpec wanted;
  wanted.kind = BrushSpec::Kind::Solid;
  wanted.color = color;
  return wanted;
}

COLORADJUSTMENT DefaultAdjustment() {
  COLORADJUSTMENT ca{};
  ca.caSize = sizeof(COLORADJUSTMENT);
  ca.caRedGamma = ca.caGreenGamma = ca.caBlueGamma = 10000;
  ca.caReferenceWhite = 10000;
  return ca;
}

// The pixels a path's lines can touch: the bounds of its points, one more
// to the right and below.
std::optional<RECT> LineBounds(const PathShape& path) {
  std::optional<RECT> box;
  bool drawn = false;
  for (const auto& figure : FlattenPath(path))
    for (size_t i = 0; i < figure.size(); ++i) {
      const POINT& p = figure[i];
      // Two neighbouring points must differ for anything to count as drawn, so a lone point or a
      // repeated one gives no box, and StrokeOperation then makes no call.
      if (i > 0 && (p.x != figure[i - 1].x || p.y != figure[i - 1].y)) drawn = true;
      RECT one{p.x, p.y, p.x + 1, p.y + 1};
      box = box ? Union(*box, one) : one;
    }
  if (!drawn) return std::nullopt;  // an empty path is never handed on
  return box;
}

// The path's curves as lines, for a driver that refused them.
PathShape Flattened(const PathShape& path) {
  PathShape lines;
  lines.fl = path.fl & ~PO_BEZIERS;
  lines.ellipse = path.ellipse;
  auto figures = FlattenPath(path);
  for (size_t f = 0; f < figures.size(); ++f) {
    PathShape::Figure figure;
    size_t n = figures[f].size();
    // FlattenPath ends a closed figure on its first point; PD_CLOSEFIGURE says it again.
    bool closed = f < path.figures.size() && path.figures[f].closed;
    // A closed triangle comes as four points and three are kept; with the fourth left in, closing
    // the figure would add a line of no length.
    if (closed && n > 1) --n;
    for (size_t i = 0; i < n; ++i) figure.points.push_back(POINTFIX{LTOFX(figures[f][i].x), LTOFX(figures[f][i].y)});
    figure.closed = closed;
    lines.figures.push_back(std::move(figure));
  }
  return lines;
}

// What of `box` (its region `extent`) shows through the page's `clip` on the
// surface. A clip of one rectangle (a page's usual one) is cut by the
// rectangles' edges alone: a text call would otherwise make and sweep three
// regions.
Region VisibleOnSurface(const Player& player, const Region& clip, const Region& extent, const RECT& box) {
  if (clip.Complexity() > SIMPLEREGION) return Region::Combine(player.OnSurface(clip), extent, Op::And);
  if (clip.Empty()) return Region();
  const RECT c = player.Rect(clip.Box());
  const SIZEL size = player.Surface()->sizlBitmap;
  // On a 100-row band starting at page row 200, a clip of rows 0 to 1000 becomes -200 to 800; with
  // a box of rows 50 to 150 the result is rows 50 to 100.
  return Region::FromRect(std::max({c.left, box.left, LONG{0}}), std::max({c.top, box.top, LONG{0}}),
                          std::min({c.right, box.right, size.cx}), std::min({c.bottom, box.bottom, size.cy}));
}

}  // namespace

BYTE Rop3OfRop2(int rop2) {
  // Rop2 codes run from 1 to 16, and a code less one is its truth table. R2_XORPEN, 7, gives 6,
  // binary 0110: set where just one of pen and destination is.
  int table = (rop2 - 1) & 0xF;  // bit (pen ? 2 : 0) | (destination ? 1 : 0)
  BYTE out = 0;
  for (int k = 0; k < 8; ++k) {
    // Bit 1 of k, the source, is not looked at, so the result does not depend on a source.
    // R2_COPYPEN gives 0xF0 and R2_XORPEN 0x5A.
    int pattern = (k >> 2) & 1, destination = k & 1;
    if ((table >> (pattern * 2 + destination)) & 1) out = static_cast<BYTE>(out | (1 << k));
  }
  return out;
}

RECTL BoundsOf(const Region& region) { return ToRectl(region.Box()); }

Region Player::Moved(const Region& page) const {
  Region moved = page;
  moved.Offset(-origin_.x, -origin_.y);
  return moved;
}

Region Player::OnSurface(const gdi::Region& page) const {
  SURFOBJ* so = Surface();
  const Region surface = Region::FromRect(0, 0, so->sizlBitmap.cx, so->sizlBitmap.cy);
  // A page played whole (no bands) needs no moved copy.
  if (origin_.x == 0 && origin_.y == 0) return Region::Combine(page, surface, Op::And);
  return Region::Combine(Moved(page), surface, Op::And);
}

PathShape Player::Path(const PathShape& page) const {
  PathShape moved = page;
  // Path points are 28.4, so the origin must be too: a band at row 200 takes 3200 from each y.
  FIX dx = LTOFX(origin_.x), dy = LTOFX(origin_.y);
  for (auto& figure : moved.figures)
    for (auto& p : figure.points) p = POINTFIX{p.x - dx, p.y - dy};
  if (moved.ellipse) *moved.ellipse = Rect(*moved.ellipse);
  return moved;
}

// `area` and `brush_origin` are already in surface coordinates. Paints through the driver's paint
// entry if hooked, else through its blit entry when one raster operation says it all, else through
// EngPaint. The stroke and fill records come here once the driver has refused their path.
void Player::PaintRegion(const gdi::Region& area, const BrushSpec& brush, POINTL brush_origin, MIX mix) const {
  if (area.Empty()) return;
  EngineBrush bo(brush, &device_);
  int foreground = static_cast<int>(mix & 0xFF), background = static_cast<int>((mix >> 8) & 0xFF);
  if (Hooked(HOOK_PAINT)) {
    EngineClip clip(area, area);
    Entry<PFN_DrvPaint>(INDEX_DrvPaint)(Surface(), clip.Object(), bo.Object(), &brush_origin, mix);
    return;
  }
  // The blit is made with one rop3, so it can stand for the paint only if both mixes agree or the
  // brush is solid and has no background part. Otherwise the call goes to EngPaint.
  if (Hooked(HOOK_BITBLT) && (foreground == background || brush.kind == BrushSpec::Kind::Solid)) {
    BYTE rop3 = Rop3OfRop2(foreground);
    for (const auto& band : area.Bands())
      for (auto [a, b] : band.spans) {
        RECTL r{a, band.top, b, band.bottom};
        Region one = Region::FromRect(r.left, r.top, r.right, r.bottom);
        EngineClip clip(one, one);
        // A ROP4 carries the foreground's rop3 in its low byte and the background's in the byte
        // above; both are the same here, so 0xF0 goes out as 0xF0F0.
        Entry<PFN_DrvBitBlt>(INDEX_DrvBitBlt)(Surface(), nullptr, nullptr, clip.Object(), nullptr, &r, nullptr, nullptr,
                                               bo.Object(), &brush_origin, static_cast<ROP4>(rop3) | (rop3 << 8));
      }
    return;
  }
  EngineClip clip(area, area);
  EngPaint(Surface(), clip.Object(), bo.Object(), &brush_origin, mix);
}

void BlitOperation::Play(Player& player) const {
  RECT t = player.Rect(target);
  Region extent = RectRegion(t);
  Region visible = VisibleOnSurface(player, clip, extent, t);
  if (visible.Empty()) return;
  EngineClip co(visible, extent);
  std::unique_ptr<EngineBrush> bo;
  if (brush.kind != BrushSpec::Kind::None) bo = std::make_unique<EngineBrush>(brush, &player.Device());
  // The pattern is tied to the page, so its origin moves with the band; left as it was, a hatch
  // could jump at a band's edge.
  POINTL origin = player.Point(brush_origin);
  std::unique_ptr<TemporarySurface> src;
  std::unique_ptr<EngineXlate> xlate;
  if (source && source->pixels) {
    // Both objects live to the end of the function because `from` and `xo` below point into them
    // throughout the drawing call.
    src = std::make_unique<TemporarySurface>(source->pixels);
    xlate = std::make_unique<EngineXlate>(*source->pixels, source->colors, player.Device().Colors());
  }
  SURFOBJ* so = player.Surface();
  SURFOBJ* from = src ? src->Object() : nullptr;
  XLATEOBJ* xo = xlate ? xlate->Object() : nullptr;
  RECTL target_rect = ToRectl(t);
  // The source point is not moved, for the target is passed whole and only the clip is cut to the
  // band. A target of rows 150 to 250 on a band from row 200 becomes -50 to 50, and the source
  // point still belongs to row -50.
  POINTL point{source_point.x, source_point.y};
  RECTL source_area = ToRectl(source_rect);
  BRUSHOBJ* b = bo ? bo->Object() : nullptr;
  switch (kind) {
    case Kind::Copy:
      if (player.Hooked(HOOK_COPYBITS))
        player.Entry<PFN_DrvCopyBits>(INDEX_DrvCopyBits)(so, from, co.Object(), xo, &target_rect, &point);
      else
        EngCopyBits(so, from, co.Object(), xo, &target_rect, &point);
      break;
    case Kind::Stretch: {
      COLORADJUSTMENT ca = DefaultAdjustment();
      POINTL halftone{0, 0};
      if (player.Hooked(HOOK_STRETCHBLT))
        player.Entry<PFN_DrvStretchBlt>(INDEX_DrvStretchBlt)(so, from, nullptr, co.Object(), xo, &ca, &halftone,
                                                             &target_rect, &source_area, nullptr, stretch_mode);
      else
        EngStretchBlt(so, from, nullptr, co.Object(), xo, &ca, &halftone, &target_rect, &source_area, nullptr,
                      stretch_mode);
      break;
    }
    case Kind::Bit:
      if (player.Hooked(HOOK_BITBLT))
        player.Entry<PFN_DrvBitBlt>(INDEX_DrvBitBlt)(so, from, nullptr, co.Object(), xo, &target_rect,
                                                     from ? &point : nullptr, nullptr, b, &origin, rop4);
      else
        EngBitBlt(so, from, nullptr, co.Object(), xo, &target_rect, from ? &point : nullptr, nullptr, b, &origin, rop4);
      break;
  }
}

void PaintOperation::Play(Player& player) const {
  Region visible = player.OnSurface(area);
  if (visible.Empty()) return;
  // Nothing of the call is clipped when neither the DC nor the band cut it.
  Region unclipped = clipped ? Region() : player.Moved(area);
  // When the DC's clip cut the area, the uncut shape is not in the record, so an empty region is
  // passed in its place.
  EngineClip co(visible, unclipped);
  EngineBrush bo(brush, &player.Device());
  POINTL origin = player.Point(brush_origin);
  if (player.Hooked(HOOK_PAINT))
    player.Entry<PFN_DrvPaint>(INDEX_DrvPaint)(player.Surface(), co.Object(), bo.Object(), &origin, mix);
  else
    EngPaint(player.Surface(), co.Object(), bo.Object(), &origin, mix);
}

void LineOperation::Play(Player& player) const {
  POINTL from = player.Point(a), to = player.Point(b);
  RECT box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1};
  Region extent = RectRegion(box);
  Region visible = VisibleOnSurface(player, clip, extent, box);
  // A line of no length draws nothing, though its box holds one pixel.
  if (visible.Empty() || (from.x == to.x && from.y == to.y)) return;
  bool line_to = player.Hooked(HOOK_LINETO);
  // Three cases: a hooked line entry is tried first; with neither entry hooked the engine draws;
  // with only the path entry hooked the line goes to the driver as a path, past this block.
  if (line_to || !player.Hooked(HOOK_STROKEPATH)) {
    EngineClip co(visible, extent);
    EngineBrush bo(Solid(color), &player.Device());
    RECTL bounds = ToRectl(box);
    if (line_to) {
      if (player.Entry<PFN_DrvLineTo>(INDEX_DrvLineTo)(player.Surface(), co.Object(), bo.Object(), from.x, from.y,
                                                       to.x, to.y, &bounds, mix))
        return;
    } else {
      EngLineTo(player.Surface(), co.Object(), bo.Object(), from.x, from.y, to.x, to.y, &bounds, mix);
      return;
    }
  }
  // A refused (or unhooked) line goes on as a path of one line.
  StrokeOperation stroke;
  PathShape::Figure figure;
  // Page coordinates, not `from` and `to`: StrokeOperation::Play moves the path itself, and points
  // already moved would have the band's origin taken off twice.
  figure.points = {POINTFIX{LTOFX(a.x), LTOFX(a.y)}, POINTFIX{LTOFX(b.x), LTOFX(b.y)}};
  stroke.path.figures.push_back(std::move(figure));
  stroke.color = color;
  stroke.mix = mix;
  stroke.clip = clip;
  stroke.Play(player);
}

void StrokeOperation::Play(Player& player) const {
  PathShape shape = player.Path(path);
  auto box = LineBounds(shape);
  if (!box) return;
  Region extent = RectRegion(*box);
  Region visible = VisibleOnSurface(player, clip, extent, *box);
  if (visible.Empty()) return;
  EngineClip co(visible, extent);
  EngineBrush bo(Solid(color), &player.Device());
  EngineLine line(style);
  POINTL origin{0, 0};
  SURFOBJ* so = player.Surface();
  if (!player.Hooked(HOOK_STROKEPATH)) {
    EnginePath po(shape);
    EngStrokePath(so, po.Object(), co.Object(), nullptr, bo.Object(), &origin, &line.la, mix);
    return;
  }
  auto stroke = player.Entry<PFN_DrvStrokePath>(INDEX_DrvStrokePath);
  {
    // Each try gets a path object of its own, so the second does not depend on how far the driver
    // had read the first.
    EnginePath po(shape);
    if (stroke(so, po.Object(), co.Object(), nullptr, bo.Object(), &origin, &line.la, mix)) return;
  }
  // A path of lines has no curves to break down, so only one with curves is offered a second time.
  if (shape.fl & PO_BEZIERS) {
    EnginePath po(Flattened(shape));
    if (stroke(so, po.Object(), co.Object(), nullptr, bo.Object(), &origin, &line.la, mix)) return;
  }
  // As a last resort the pixels the stroke covers are worked out, cut to what is visible and
  // painted as an area. StrokeRegion takes the moved shape, so its result is already in surface
  // coordinates.
  Region area = Region::Combine(StrokeRegion(shape, style, player.Device().Info()), visible, Op::And);
  player.PaintRegion(area, Solid(color), origin, mix);
}

void FillOperation::Play(Player& player) const {
  PathShape shape = player.Path(path);
  Region fill = FillRegion(shape, options);
  if (fill.Empty()) return;
  const RECT box = fill.Box();
  Region extent = RectRegion(box);
  Region visible = VisibleOnSurface(player, clip, extent, box);
  // The box may be visible where the shape itself is not, as beside a slanted edge; no call is
  // made for a band that gets no pixel of the fill.
  Region painted = Region::Combine(fill, visible, Op::And);
  if (painted.Empty()) return;
  // The path call gets the clip, not the painted pixels, since the path's inside is worked out by
  // whoever draws it.
  EngineClip co(visible, extent);
  EngineBrush bo(brush, &player.Device());
  POINTL origin = player.Point(brush_origin);
  SURFOBJ* so = player.Surface();
  if (!player.Hooked(HOOK_FILLPATH)) {
    EnginePath po(shape);
    EngFillPath(so, po.Object(), co.Object(), bo.Object(), &origin, mix, options);
    return;
  }
  auto fill_path = player.Entry<PFN_DrvFillPath>(INDEX_DrvFillPath);
  {
    EnginePath po(shape);
    if (fill_path(so, po.Object(), co.Object(), bo.Object(), &origin, mix, options)) return;
  }
  if (shape.fl & PO_BEZIERS) {
    EnginePath po(Flattened(shape));
    if (fill_path(so, po.Object(), co.Object(), bo.Object(), &origin, mix, options)) return;
  }
  player.PaintRegion(painted, brush, origin, mix);
}

void StrokeFillOperation::Play(Player& player) const {
  PathShape shape = player.Path(path);
  Region fill_area = FillRegion(shape, options);
  auto line_box = LineBounds(shape);
  // A path whose lines draw nothing has no line box; the all-zero one put in its place is ignored
  // by Union.
  RECT box = Union(fill_area.Box(), line_box ? *line_box : RECT{0, 0, 0, 0});
  Region extent = RectRegion(box);
  Region visible = VisibleOnSurface(player, clip, extent, box);
  if (visible.Empty()) return;
  {
    EngineClip co(visible, extent);
    EngineBrush stroke_brush(Solid(stroke), &player.Device());
    EngineBrush fill_brush(fill, &player.Device());
    EngineLine line(style);
    EnginePath po(shape);
    POINTL origin = player.Point(brush_origin);
    if (!player.Hooked(HOOK_STROKEANDFILLPATH)) {
      EngStrokeAndFillPath(player.Surface(), po.Object(), co.Object(), nullptr, stroke_brush.Object(), &line.la,
                           fill_brush.Object(), &origin, mix, options);
      return;
    }
    if (player.Entry<PFN_DrvStrokeAndFillPath>(INDEX_DrvStrokeAndFillPath)(
            player.Surface(), po.Object(), co.Object(), nullptr, stroke_brush.Object(), &line.la, fill_brush.Object(),
            &origin, mix, options))
      return;
  }
  // Refused: the fill, then the outline, each as its own call.
  FillOperation f;
  // Both records take the path, origin and clip as recorded, in page coordinates, because each
  // Play moves them to the band.
  f.path = path;
  f.brush = fill;
  f.brush_origin = brush_origin;
  f.mix = mix;
  f.options = options;
  f.clip = clip;
  // The fill goes first, so the outline is drawn over its edge pixels.
  f.Play(player);
  StrokeOperation s;
  s.path = path;
  s.style = style;
  s.color = stroke;
  s.mix = mix;
  s.clip = clip;
  s.Play(player);
}

void TextOperation::Play(Player& player) const {
  RECT bk = player.Rect(background);
  RECT box = bk;
  std::optional<RECT> opaque_rect;
  if (opaque) {
    opaque_rect = player.Rect(*opaque);
    box = Union(box, *opaque_rect);
  }
  std::vector<RECTL> bars;
  for (const RECT& e : extras) {
    RECT r = player.Rect(e);
    // An all-zero bar among the others would end the list early, so empty ones are dropped here.
    if (r.right <= r.left || r.bottom <= r.top) continue;
    bars.push_back(ToRectl(r));
    box = Union(box, r);
  }
  if (!bars.empty()) bars.push_back(RECTL{0, 0, 0, 0});  // the list ends with an all-zero rectangle
  EngineFont& font = player.Device().FontFor(face);
  std::vector<POINT> moved;
  moved.reserve(origins.size());
  for (size_t i = 0; i < origins.size(); ++i) {
    POINTL q = player.Point(origins[i]);
    moved.push_back(POINT{q.x, q.y});
    // Ink may reach past the background box (italics, overhangs).
    if (i < text.size()) {
      // InkBox is relative to the glyph's origin, so adding q gives its place on the surface.
      // Origins beyond the text's length have no glyph and add nothing.
      const RECT g = font.InkBox(text[i]);
      box = Union(box, RECT{q.x + g.left, q.y + g.top, q.x + g.right, q.y + g.bottom});
    }
  }
  Region extent = RectRegion(box);
  Region visible = VisibleOnSurface(player, clip, extent, box);
  if (visible.Empty()) return;
  // Must be read before the next line moves `visible` away. EngineText cuts the glyph images to
  // this box.
  const RECT shown = visible.Box();
  EngineClip co(std::move(visible), extent);
  EngineText text_object(font, text, moved, ToRectl(bk), shown);
  EngineBrush fore(Solid(foreground), &player.Device());
  std::unique_ptr<EngineBrush> back;
  if (opaque_rect) back = std::make_unique<EngineBrush>(Solid(opaque_color), &player.Device());
  RECTL opaque_l = opaque_rect ? ToRectl(*opaque_rect) : RECTL{};
  // The brush origin is the page's corner seen from this band: row -200 on a band that starts at
  // row 200.
  POINTL origin = player.Point(POINT{0, 0});
  RECTL* extra = bars.empty() ? nullptr : bars.data();
  if (player.Hooked(HOOK_TEXTOUT))
    player.Entry<PFN_DrvTextOut>(INDEX_DrvTextOut)(player.Surface(), text_object.Object(), font.Object(), co.Object(),
                                                   extra, opaque_rect ? &opaque_l : nullptr, fore.Object(),
                                                   back ? back->Object() : nullptr, &origin, mix);
  else
    EngTextOut(player.Surface(), text_object.Object(), font.Object(), co.Object(), extra,
               opaque_rect ? &opaque_l : nullptr, fore.Object(), back ? back->Object() : nullptr, &origin, mix);
}

}  // namespace lumaro::ddi
