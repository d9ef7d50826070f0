// Paths: the PATHOBJ and its enumerations (figures as they are, and clipped
// lines with their runs of visible pixels and style states), the flattening
// of curves, and the style of cosmetic lines.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/ddi/engine_device.h"
#include "platform/ddi/engine_objects.h"
#include "platform/ddi/engine_surface.h"
#include "platform/gdi/line_walk.h"
#include "platform/gdi/scan_shapes.h"

namespace lumaro::ddi {
namespace {

// 28.4 to the nearest whole pixel (halves away from minus infinity).
LONG RoundFix(FIX v) { return static_cast<LONG>(std::floor((v + 8) / 16.0)); }
double FixToDouble(FIX v) { return v / 16.0; }

// With skip_repeat a point equal to the one before is dropped: curve steps can be finer than a
// pixel and would otherwise leave lines of no length.
void AddPoint(std::vector<POINT>& out, POINT p, bool skip_repeat) {
  if (skip_repeat && !out.empty() && out.back().x == p.x && out.back().y == p.y) return;
  out.push_back(p);
}

// Curves into lines: a step for every two pixels of the control polygon.
void FlattenCurve(POINTFIX p0, POINTFIX p1, POINTFIX p2, POINTFIX p3, std::vector<POINT>& out) {
  auto px = [](POINTFIX p) { return std::pair<double, double>{FixToDouble(p.x), FixToDouble(p.y)}; };
  auto [x0, y0] = px(p0);
  auto [x1, y1] = px(p1);
  auto [x2, y2] = px(p2);
  auto [x3, y3] = px(p3);
  double length = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x1, y2 - y1) + std::hypot(x3 - x2, y3 - y2);
  // A control polygon of 30 pixels gives 15 steps. The cap of 256 is reached at 512 pixels, beyond
  // which the steps grow longer than two pixels.
  int steps = std::clamp(static_cast<int>(std::ceil(length / 2)), 2, 256);
  // Starts at 1 because p0 is already in `out`, as the figure's first point or the end of the
  // previous curve. The last step has t = 1 and so lands on p3.
  for (int k = 1; k <= steps; ++k) {
    double t = static_cast<double>(k) / steps, u = 1 - t;
    double x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3;
    double y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3;
    AddPoint(out, POINT{static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(y + 0.5))}, true);
  }
}

RECT SurfaceBounds(SURFOBJ* surface) {
  return surface ? RECT{0, 0, surface->sizlBitmap.cx, surface->sizlBitmap.cy} : RECT{0, 0, 0, 0};
}

}  // namespace

std::vector<std::vector<POINT>> FlattenPath(const PathShape& path) {
  std::vector<std::vector<POINT>> figures;
  for (const auto& figure : path.figures) {
    if (figure.points.empty()) continue;
    std::vector<POINT> points;
    POINTFIX first = figure.points[0];
    points.push_back(POINT{RoundFix(first.x), RoundFix(first.y)});
    if (figure.beziers) {
      // Each curve takes three new points and starts at the previous one's end: seven points give
      // curves at i = 1 and 4. Leftover points that do not make up a full three are ignored.
      for (size_t i = 1; i + 2 < figure.points.size(); i += 3)
        FlattenCurve(figure.points[i - 1], figure.points[i], figure.points[i + 1], figure.points[i + 2], points);
    } else {
      for (size_t i = 1; i < figure.points.size(); ++i)
        points.push_back(POINT{RoundFix(figure.points[i].x), RoundFix(figure.points[i].y)});
    }
    if (figure.closed) points.push_back(points.front());
    figures.push_back(std::move(points));
  }
  return figures;
}

EnginePath::EnginePath(PathShape s) : shape(std::move(s)) {
  Enter(&po);
  po.fl = shape.fl;
  ULONG curves = 0;
  for (const auto& f : shape.figures) {
    // Must come before the count: size() - 1 would wrap round for a figure without points.
    if (f.points.empty()) continue;
    curves += static_cast<ULONG>(f.beziers ? (f.points.size() - 1) / 3 : f.points.size() - 1);
    // The closing line counts when there is one to draw.
    const POINTFIX &first = f.points.front(), &last = f.points.back();
    if (f.closed && (first.x != last.x || first.y != last.y)) ++curves;
  }
  po.cCurves = curves;
}

LineStyler::LineStyler(const LINEATTRS* line, const GDIINFO* info) {
  // The three values are taken together or not at all, leaving 1, 1 and 1. den_ is a divisor in
  // Packed and Next, so a zero must not get in.
  if (info && info->xStyleStep > 0 && info->yStyleStep > 0 && info->denStyleStep > 0) {
    x_step_ = info->xStyleStep;
    y_step_ = info->yStyleStep;
    den_ = info->denStyleStep;
  }
  if (line == nullptr) return;
  alternate_ = (line->fl & LA_ALTERNATE) != 0;
  start_gap_ = (line->fl & LA_STARTGAP) != 0;
  if ((line->fl & LA_STYLED) && line->pstyle && line->cstyle > 0 && line->cstyle <= 256) {
    for (ULONG i = 0; i < line->cstyle; ++i) style_.push_back(std::max<LONG>(0, line->pstyle[i].l));
    // An odd array repeats with the dashes and gaps swapped: drawn as doubled.
    if (style_.size() % 2) style_.insert(style_.end(), style_.begin(), style_.end());
    for (LONG v : style_) period_ += v;
    // A cycle of no length would make Next divide by zero; without the array the line is drawn
    // solid.
    if (period_ == 0) style_.clear();
  }
  LONG packed = line->elStyleState.l;
  // The high word holds whole units, the low word the 1/den part: 0x00020001 with a den_ of 3 is 2
  // * 3 + 1 = 7.
  state_ = static_cast<long long>((static_cast<ULONG>(packed) >> 16) & 0xFFFF) * den_ + (packed & 0xFFFF);
}

LONG LineStyler::Packed() const {
  // The reverse of the constructor's unpacking: state 7 with a den_ of 3 gives units 2 and rest 1.
  // Whole cycles are dropped first, as they do not change the look and could outgrow 16 bits.
  long long units = state_ / den_, rest = state_ % den_;
  if (period_ > 0) units %= period_;
  return static_cast<LONG>((static_cast<ULONG>(units & 0xFFFF) << 16) | static_cast<ULONG>(rest & 0xFFFF));
}

void LineStyler::BeginLine(POINT a, POINT b) {
  long long dx = std::abs(static_cast<long long>(b.x) - a.x), dy = std::abs(static_cast<long long>(b.y) - a.y);
  // Compares the extents in style steps, not pixels; a tie takes the y step and a line of no
  // length the x step. state_ is left alone, so the style runs on from the line before.
  step_ = dy * y_step_ >= dx * x_step_ && (dx | dy) != 0 ? y_step_ : x_step_;
}

bool LineStyler::Next() {
  if (style_.empty() && !alternate_) return true;  // a solid line keeps no style state
  long long here = state_;
  // The pixel is judged by the state before this advance, so the first one uses the starting
  // state. The state advances for gap pixels as well.
  state_ += alternate_ ? 1 : step_;
  if (alternate_) return here % 2 == 0;
  // Finds the array entry the unit falls in; even entries are dashes. With {3, 1} and a den_ of 1,
  // states 0 to 2 stop at entry 0 and are drawn, 3 stops at entry 1 and is a gap, and 4 wraps to
  // 0. The unit is below period_, so the loop always stops inside the array, and LA_STARTGAP swaps
  // the answer.
  long long unit = (here / den_) % period_;
  size_t i = 0;
  for (; i < style_.size(); ++i) {
    if (unit < style_[i]) break;
    unit -= style_[i];
  }
  return (i % 2 == 0) != start_gap_;
}

LONG StyleStateAfter(const LineStyle& style, POINT a, POINT b, const GDIINFO& info) {
  EngineLine line(style);
  LineStyler styler(&line.la, &info);
  styler.BeginLine(a, b);
  // Walked only to advance the style, through the same WalkLine as the drawing, so both count the
  // same pixels.
  gdi::WalkLine(a, b, [&](int, int) { styler.Next(); });
  return styler.Packed();
}

gdi::Region StrokeRegion(const PathShape& path, const LineStyle& style, const GDIINFO& info) {
  if (path.ellipse) {
    const RECT& r = *path.ellipse;
    gdi::Region outer = gdi::Region::FromRowSpans(r.top, gdi::EllipseRows(r.left, r.top, r.right, r.bottom));
    // The outline is what remains when the ellipse one pixel smaller on every side is taken away.
    gdi::Region inner =
        gdi::Region::FromRowSpans(r.top + 1, gdi::EllipseRows(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
    return gdi::Region::Combine(outer, inner, gdi::Region::Op::Diff);
  }
  EngineLine line(style);
  // One styler serves the whole path, so its state carries across lines and figures.
  LineStyler styler(&line.la, &info);
  // Ordered by y, so the first and last keys give the region's top and bottom rows. Spans within a
  // row come in walking order and may repeat where lines cross.
  std::map<int, std::vector<std::pair<int, int>>> rows;
  for (const auto& figure : FlattenPath(path))
    for (size_t i = 0; i + 1 < figure.size(); ++i) {
      styler.BeginLine(figure[i], figure[i + 1]);
      gdi::WalkLine(figure[i], figure[i + 1], [&](int x, int y) {
        if (styler.Next()) rows[y].emplace_back(x, x + 1);
      });
    }
  // Happens when there are no lines or all pixels fell in gaps; the keys below need at least one
  // row.
  if (rows.empty()) return {};
  int top = rows.begin()->first;
  // One entry for every row from top to bottom, those without pixels staying empty: pixels on rows
  // 5 and 8 make four entries.
  gdi::RowSpans spans(static_cast<size_t>(rows.rbegin()->first - top + 1));
  for (auto& [y, row] : rows) spans[static_cast<size_t>(y - top)] = std::move(row);
  return gdi::Region::FromRowSpans(top, spans);
}

gdi::Region FillRegion(const PathShape& path, FLONG options) {
  if (path.ellipse) {
    const RECT& r = *path.ellipse;
    return gdi::Region::FromRowSpans(r.top, gdi::EllipseRows(r.left, r.top, r.right, r.bottom));
  }
  std::vector<POINT> points;
  std::vector<int> counts;
  // All figures go to the filler together, so that the fill mode can decide where they overlap, as
  // with a hole inside a shape.
  for (const auto& figure : FlattenPath(path)) {
    points.insert(points.end(), figure.begin(), figure.end());
    counts.push_back(static_cast<int>(figure.size()));
  }
  int first = 0;
  int mode = (options & FP_WINDINGMODE) ? WINDING : ALTERNATE;
  gdi::RowSpans rows =
      gdi::PolyPolygonRows(points.data(), counts.data(), static_cast<int>(counts.size()), mode, &first);
  return gdi::Region::FromRowSpans(first, rows);
}

}  // namespace lumaro::ddi

using namespace lumaro::ddi;

void PATHOBJ_vEnumStart(PATHOBJ* path) {
  if (EnginePath* p = EnginePath::Of(path)) p->next_figure = 0;
}

// Hands out one whole figure a call, hence both the begin and end flags. TRUE means another
// follows, so the last figure arrives together with FALSE and the caller must use the data before
// looking at the result.
BOOL PATHOBJ_bEnum(PATHOBJ* path, PATHDATA* data) {
  EnginePath* p = EnginePath::Of(path);
  if (p == nullptr || data == nullptr) return FALSE;
  auto& figures = p->shape.figures;
  while (p->next_figure < figures.size() && figures[p->next_figure].points.empty()) ++p->next_figure;
  if (p->next_figure >= figures.size()) {
    data->flags = 0;
    data->count = 0;
    data->pptfx = nullptr;
    return FALSE;
  }
  auto& figure = figures[p->next_figure++];
  data->flags = PD_BEGINSUBPATH | PD_ENDSUBPATH | (figure.closed ? PD_CLOSEFIGURE : 0) |
                (figure.beziers ? PD_BEZIERS : 0);
  data->count = static_cast<ULONG>(figure.points.size());
  // Points into the path's own storage, so it is valid only while the EnginePath lives.
  data->pptfx = figure.points.data();
  while (p->next_figure < figures.size() && figures[p->next_figure].points.empty()) ++p->next_figure;
  return p->next_figure < figures.size() ? TRUE : FALSE;
}

// Does all the clipping and styling here and stores the result; PATHOBJ_bEnumClipLines only copies
// it out. Lines with no visible pixel are stored too, with no runs.
void PATHOBJ_vEnumStartClipLines(PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line) {
  EnginePath* p = EnginePath::Of(path);
  if (p == nullptr) return;
  RECT bounds = SurfaceBounds(surface);
  lumaro::gdi::Region visible = lumaro::gdi::Region::FromRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
  if (auto region = DrawableRegion(clip)) visible = lumaro::gdi::Region::Combine(visible, *region, lumaro::gdi::Region::Op::And);
  EngineDevice* device = surface ? FindDevice(surface->hdev) : nullptr;
  LineStyler styler(line, device ? &device->Info() : nullptr);
  p->clip_lines.clear();
  p->next_line = 0;
  p->next_run = 0;
  for (const auto& figure : FlattenPath(p->shape))
    for (size_t i = 0; i + 1 < figure.size(); ++i) {
      EnginePath::ClipLine record{figure[i], figure[i + 1], 0, {}};
      styler.BeginLine(record.a, record.b);
      // Taken before the walk, so it is the state at the line's first pixel, whether or not that
      // one is visible.
      record.style_state = styler.Packed();
      LONG index = 0;
      lumaro::gdi::WalkLine(record.a, record.b, [&](int x, int y) {
        // Called for hidden pixels too, or the lines after this one would start with the wrong
        // style state.
        styler.Next();
        if (visible.Contains(x, y)) {
          // Runs count pixels from the line's start, both ends included: if pixels 3, 4, 5 and 8
          // are visible, the runs are 3 to 5 and 8 to 8.
          if (!record.runs.empty() && record.runs.back().iStop == index - 1) record.runs.back().iStop = index;
          else record.runs.push_back(RUN{index, index});
        }
        ++index;
      });
      p->clip_lines.push_back(std::move(record));
    }
}

BOOL PATHOBJ_bEnumClipLines(PATHOBJ* path, ULONG size, CLIPLINE* out) {
  EnginePath* p = EnginePath::Of(path);
  if (p == nullptr || out == nullptr || size < offsetof(CLIPLINE, arun)) return FALSE;
  if (p->next_line >= p->clip_lines.size()) {
    out->c = 0;
    return FALSE;
  }
  const EnginePath::ClipLine& line = p->clip_lines[p->next_line];
  out->ptfxA = POINTFIX{LTOFX(line.a.x), LTOFX(line.a.y)};
  out->ptfxB = POINTFIX{LTOFX(line.b.x), LTOFX(line.b.y)};
  out->lStyleState = line.style_state;
  // As many runs as the room holds; the rest come with the line again in the
  // next record. Room for none gives the line's end points only.
  size_t room = (size - offsetof(CLIPLINE, arun)) / sizeof(RUN);
  // With room for two, a line of five runs comes as 2, 2 and 1 over three calls; next_run
  // remembers where to go on.
  size_t n = std::min(room, line.runs.size() - p->next_run);
  for (size_t i = 0; i < n; ++i) std::memcpy(&out->arun[i], &line.runs[p->next_run + i], sizeof(RUN));
  out->c = static_cast<ULONG>(n);
  p->next_run += n;
  // A line without runs is passed here too, with a count of 0, so a zero count alone does not mean
  // the end. Without the test for no room, the enumeration would stay on one line for ever.
  if (room == 0 || p->next_run >= line.runs.size()) {
    ++p->next_line;
    p->next_run = 0;
  }
  return p->next_line < p->clip_lines.size() ? TRUE : FALSE;
}
