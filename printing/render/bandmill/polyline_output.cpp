// Polylines band by band: a slanted segment (and every segment on a direct
// page) is set up once as a run-slice state and stepped through each band's
// rows; an axis-aligned one becomes a line record per band, its end moved one
// row on where a band cuts it, since a line leaves out its end point.
#include <algorithm>
#include <cstdlib>

#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/line_geometry.h"
#include "printing/render/bandmill/polyline_output.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/run_slice.h"

namespace bandmill {
namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

std::uint16_t LongerExtent(int dx, int dy) {
  dx = std::abs(dx), dy = std::abs(dy);
  return static_cast<std::uint16_t>(dx > dy ? dx : dy);
}

struct Segment {
  std::int16_t x1, y1, x2, y2;
};

// The dash phase along the whole polyline.
struct StyleOffset {
  bool styled;
  std::uint16_t value = 0;
};

void SegmentByState(RBPage* page, const Segment& s, const PolylinePen& pen, StyleOffset* offset) {
  RunSliceState state = SetUpRunSliceState(s.x1, s.y1, s.x2, s.y2, offset->styled);
  const int from = page->BandOfRow(state.y1), to = page->BandOfRow(state.y2);
  const int step = to >= from ? 1 : -1;
  for (int b = from;; b += step) {
    RBBandOutput* out = page->band(static_cast<std::uint16_t>(b));
    if (out == nullptr) return;
    RunSliceState piece;
    const bool more = StepRunSliceState(out->firstRow(), out->lastRow(), &state, &piece);
    out->SetColors(pen.backgroundMode, pen.colour, pen.background);
    if (offset->styled) {
      out->SetStyleOffset(offset->value);
      // The pixels the piece covers: up to the state's new current point. A
      // cut piece ends on its last pixel, so its own extent is one short.
      offset->value = static_cast<std::uint16_t>(offset->value +
                                                 LongerExtent(state.x1 - piece.x1, state.y1 - piece.y1));
    }
    out->SetRopBrush(pen.rop3, 0);
    out->SetPenStyle(pen.style, pen.table);
    out->LineState(piece);
    if (!more || b == to) return;
  }
}

void AxisSegment(RBPage* page, const Segment& s, const PolylinePen& pen, const QXRECT& clip, StyleOffset* offset) {
  const int from = page->BandOfRow(s.y1), to = page->BandOfRow(s.y2);
  const int step = to >= from ? 1 : -1;
  for (int b = from;; b += step) {
    RBBandOutput* out = page->band(static_cast<std::uint16_t>(b));
    if (out == nullptr) return;
    Segment piece = s;
    bool draw = true;
    if (from != to) {
      const QXRECT rows{clip.left, static_cast<std::int16_t>(out->firstRow()), clip.right,
                        static_cast<std::int16_t>(out->lastRow() + 1)};
      draw = !ClipSegment(&piece.x1, &piece.y1, &piece.x2, &piece.y2, rows);
      if (draw && piece.y2 != s.y2) piece.y2 = static_cast<std::int16_t>(piece.y2 + Sign(s.y2 - s.y1));
      draw = draw && (piece.x1 != piece.x2 || piece.y1 != piece.y2);
    }
    if (draw) {
      out->SetColors(pen.backgroundMode, pen.colour, pen.background);
      out->SetRopBrush(pen.rop3, 0);
      out->SetPenStyle(pen.style, pen.table);
      if (offset->styled) {
        out->SetStyleOffset(offset->value);
        offset->value =
            static_cast<std::uint16_t>(offset->value + LongerExtent(piece.x2 - piece.x1, piece.y2 - piece.y1));
      }
      out->Line(static_cast<std::uint16_t>(piece.x1), static_cast<std::uint16_t>(piece.y1),
                static_cast<std::uint16_t>(piece.x2), static_cast<std::uint16_t>(piece.y2));
    }
    if (b == to) return;
  }
}

}  // namespace

void OutputPolyline(RBPage* page, const QXPOINT* points, std::size_t count, const PolylinePen& pen,
                    const QXRECT& clip) {
  StyleOffset offset{pen.style != 0 || pen.table != nullptr};
  for (std::size_t i = 0; i + 1 < count; ++i) {
    Segment s{points[i].x, points[i].y, points[i + 1].x, points[i + 1].y};
    if (ClipSegment(&s.x1, &s.y1, &s.x2, &s.y2, clip)) continue;
    if (s.x1 == s.x2 && s.y1 == s.y2) continue;
    if (page->direct() || (s.x1 != s.x2 && s.y1 != s.y2)) {
      SegmentByState(page, s, pen, &offset);
    } else {
      AxisSegment(page, s, pen, clip, &offset);
    }
  }
}

}  // namespace bandmill
