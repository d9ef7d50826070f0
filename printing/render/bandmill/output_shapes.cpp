// RBOutput's scan lines, rectangles and polygon sets, cut into the bands
// that hold them; on a landscape page each point (x, y) is recorded as
// (H - 1 - y, x), so that bands run across the caller's x.
#include <algorithm>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/library_state.h"
#include "printing/render/bandmill/polyline_output.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {
namespace {

constexpr std::int16_t kPenPolygons = 999;
constexpr std::int16_t kFillFailed = static_cast<std::int16_t>(0xFFFF);

// The binary codes under which a call without brush and pen still records.
bool RecordsWithoutBrushOrPen(std::int16_t rop2) { return rop2 == 1 || rop2 == 6 || rop2 == 11 || rop2 == 16; }

bool Empty(const QXRECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Band outputs from the band of row `first` to that of row `last`, in order.
template <typename Each>
bool ForEachBand(RBPage* page, std::int32_t first, std::int32_t last, Each each) {
  for (int b = page->BandOfRow(first), end = page->BandOfRow(last); b <= end; ++b) {
    RBBandOutput* out = page->band(static_cast<std::uint16_t>(b));
    if (out == nullptr) return false;
    each(out);
  }
  return true;
}

// A closed five-point polygon of axis-aligned sides, turning at every point.
bool IsAxisRectangle(const QXPOINT* p) {
  if (p[0].x != p[4].x || p[0].y != p[4].y) return false;
  bool previousHorizontal = false;
  for (int i = 0; i < 4; ++i) {
    const bool horizontal = p[i].y == p[i + 1].y && p[i].x != p[i + 1].x;
    const bool vertical = p[i].x == p[i + 1].x && p[i].y != p[i + 1].y;
    if (horizontal == vertical) return false;  // slanted, or a point repeated
    if (i > 0 && horizontal == previousHorizontal) return false;
    previousHorizontal = horizontal;
  }
  return true;
}

}  // namespace

std::int16_t OutputScanlines(const DrawCall& call, const QXPOINT* points, std::int16_t count) {
  const bool filling = call.HasBrush() || !call.PenDraws();
  if (!call.HasBrush() && !call.PenDraws() && !(count > 1 && RecordsWithoutBrushOrPen(call.rop2))) return 1;
  if (count <= 1) return 1;
  const std::int16_t row = points[0].y;
  if (row < call.clip.top || row >= call.clip.bottom) return 1;
  const std::uint8_t mode = call.FillMode();
  const std::uint32_t fg = call.drawMode ? (filling ? call.drawMode->TextColor : call.penColour) : 0x000000;
  const std::uint32_t bg = call.Background();
  RBPage* page = call.page;
  auto state = [&](RBBandOutput* out) {
    out->SetColors(mode, fg, bg);
    out->SetRopBrush(call.rop3, call.brush);
    if (call.PenDraws()) out->SetPenStyle(call.penStyle, call.penTable);
  };
  RBBandOutput* rowOut = nullptr;
  if (!call.landscape) {
    rowOut = page->band(page->BandOfRow(row));
    if (rowOut == nullptr) return 0;
    state(rowOut);
  }
  for (std::int16_t i = 1; i < count; ++i) {
    std::int16_t x1 = points[i].x, x2 = points[i].y;
    if (x2 < x1 || x2 < call.clip.left || x1 >= call.clip.right) continue;
    x1 = std::max(x1, call.clip.left);
    x2 = std::min(x2, call.clip.right);
    if (x1 == x2) continue;
    if (!call.landscape) {
      if (filling) {
        rowOut->Span(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(x2));
      } else {
        rowOut->Line(static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(x2),
                     static_cast<std::uint16_t>(row));
      }
      continue;
    }
    // Landscape: a column over the rows x1 to x2, cut at band rows.
    const auto column = static_cast<std::uint16_t>(call.pageHeight - 1 - row);
    const bool ok = ForEachBand(page, x1, x2 - 1, [&](RBBandOutput* out) {
      const auto first = static_cast<std::uint16_t>(std::max<std::int32_t>(x1, out->firstRow()));
      const auto end = static_cast<std::uint16_t>(std::min<std::int32_t>(x2, out->lastRow() + 1));
      state(out);
      if (filling) {
        out->FillRect(first, column, end, static_cast<std::uint16_t>(column + 1));
      } else {
        out->Line(column, first, column, end);
      }
    });
    if (!ok) return 0;
  }
  return 1;
}

std::int16_t OutputRectangle(const DrawCall& call, const QXPOINT* points, std::int16_t count) {
  if (count < 2) return 0;
  if (!call.HasBrush() && !call.PenDraws() && !(count == 2 && RecordsWithoutBrushOrPen(call.rop2))) return 1;
  const QXRECT given{points[0].x, points[0].y, points[1].x, points[1].y};
  const QXRECT r{std::max(given.left, call.clip.left), std::max(given.top, call.clip.top),
                 std::min(given.right, call.clip.right), std::min(given.bottom, call.clip.bottom)};
  // Black, invert and white paint without a brush, as scan lines and
  // polygons do; recording the fill only with a brush would print nothing
  // for them.
  const bool fills = call.HasBrush() || PaintsWithoutBrush(call.rop2);
  if (fills && !Empty(r)) {
    const QXRECT rec = call.Recorded(r);
    const bool ok = ForEachBand(call.page, rec.top, rec.bottom - 1, [&](RBBandOutput* out) {
      out->SetColors(call.FillMode(), call.TextColour(), call.Background());
      out->SetRopBrush(call.rop3, call.brush);
      out->FillRect(static_cast<std::uint16_t>(std::max<std::int32_t>(rec.top, out->firstRow())),
                    static_cast<std::uint16_t>(rec.left),
                    static_cast<std::uint16_t>(std::min<std::int32_t>(rec.bottom, out->lastRow() + 1)),
                    static_cast<std::uint16_t>(rec.right));
    });
    if (!ok) return 0;
  }
  if (call.PenDraws()) {
    const std::int16_t right = static_cast<std::int16_t>(given.right - 1), bottom = static_cast<std::int16_t>(given.bottom - 1);
    QXPOINT outline[5] = {{given.left, given.top}, {right, given.top}, {right, bottom}, {given.left, bottom},
                          {given.left, given.top}};
    for (QXPOINT& p : outline) p = call.Recorded(p);
    OutputPolyline(call.page, outline, 5, call.Pen(), call.Recorded(call.clip));
  }
  return 1;
}

std::int16_t OutputPolygons(const DrawCall& call, std::int16_t style, const QXPOINT* points, std::int16_t count,
                            const void* polygonCounts) {
  std::vector<std::uint16_t> counts;
  std::size_t total = 0;
  if (polygonCounts != nullptr) {
    // 16-bit counts on old systems, else 32-bit ones of which the low 16
    // bits count.
    const bool old = OldSystemPointCounts();
    const auto* bytes = static_cast<const std::uint8_t*>(polygonCounts);
    for (std::int16_t i = 0; i < count; ++i) {
      counts.push_back(old ? lumaro::LoadLE16(bytes + 2 * i) : static_cast<std::uint16_t>(lumaro::LoadLE32(bytes + 4 * i)));
      total += counts.back();
    }
  } else {
    counts.push_back(static_cast<std::uint16_t>(count));
    total = static_cast<std::size_t>(count);
    if (count == 5 && IsAxisRectangle(points)) {
      QXPOINT corners[2] = {{points[0].x, points[0].y}, {points[0].x, points[0].y}};
      for (int i = 1; i < 4; ++i) {
        corners[0] = {std::min(corners[0].x, points[i].x), std::min(corners[0].y, points[i].y)};
        corners[1] = {std::max(corners[1].x, points[i].x), std::max(corners[1].y, points[i].y)};
      }
      // The fill is the rectangle of the corners (a polygon's rows and spans
      // stop short of its greatest y and x, as a rectangle's do); the
      // outline runs through the corners themselves, as any polygon's does.
      // The rectangle's own outline lies one pixel inside on the right and
      // bottom, which would lose the polygon's last column and row.
      DrawCall fill = call;
      fill.penStyle = kEmptyPen;
      const std::int16_t filled = OutputRectangle(fill, corners, 2);
      // A pen polygon has no outline.
      if (filled != 1 || style == kPenPolygons || !call.PenDraws()) return filled;
      QXPOINT outline[5];
      for (int i = 0; i < 5; ++i) outline[i] = call.Recorded(points[i]);
      OutputPolyline(call.page, outline, 5, call.Pen(), call.Recorded(call.clip));
      return 1;
    }
  }
  if (total > 0 && points == nullptr) return 0;
  std::vector<QXPOINT> recorded(points, points + total);
  for (QXPOINT& p : recorded) p = call.Recorded(p);
  const QXRECT clip = call.Recorded(call.clip);
  call.page->NewScanGroup();
  if (call.HasBrush() || PaintsWithoutBrush(call.rop2)) {
    PolygonFill fill;
    fill.alternate = style == 22;
    fill.rop3 = call.rop3;
    fill.brush = call.brush;
    fill.backgroundMode = call.FillMode();
    fill.foreground = call.TextColour();
    fill.background = call.Background();
    if (!FillPolygons(call.page, recorded.data(), counts.data(), counts.size(), clip, fill)) return kFillFailed;
  }
  if (style != kPenPolygons && call.PenDraws()) {
    const QXPOINT* polygon = recorded.data();
    for (std::uint16_t n : counts) {
      OutputPolyline(call.page, polygon, n, call.Pen(), clip);
      polygon += n;
    }
  }
  return 1;
}

}  // namespace bandmill
