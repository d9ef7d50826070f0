// Lines and paths on the 16-bit interface: a path's polylines drawn once
// per clip rectangle as polygons, a dashed outline on an opaque background
// after its fill, and single lines clipped into the 16-bit box.
#include <memory>

#include "printing/driver/gdibridge/user_mode/drawing/call_objects.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/line_clipping.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/drawing/path_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"

namespace gdibridge {
namespace {

constexpr std::uint32_t kWindingFill = 0x2;
constexpr std::uint32_t kMostPoints = 32767;  // the output entry's count is 16 bits

}  // namespace

BOOL UMStrokeAndFillPath(DeviceContext* context, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* strokeBrush,
                         const LA_INFO* lineAttrs, OURBRUSHOBJ* fillBrush, const POINTL*, DWORD mix,
                         DWORD fillOptions) {
  Polylines lines;
  if (!ProcessPathObj(path, &lines)) return FALSE;
  std::unique_ptr<PenStyleTable> style = lineAttrs != nullptr ? GetPenStyleFromLineAttributes(lineAttrs) : nullptr;
  const QXPENSTYLE* penStyle = style ? &style->record : nullptr;
  Pen16 pen(context, strokeBrush);
  Brush16 fill(context, fillBrush);
  if (pen.failed() || fill.failed()) return FALSE;
  DRAWMODE mode = DrawModeFor(fillBrush);
  if (!GetRop2AndBKModeFromMix(mix, &mode)) return FALSE;
  const std::int16_t shape = (fillOptions & kWindingFill) != 0 ? kStyleWindingPolygon : kStyleAlternatePolygon;
  const bool outlineApart = pen.get() != nullptr && penStyle != nullptr && mode.bkMode == kBkOpaque;
  const QXPOINT* points = lines.points.data();
  for (std::uint32_t n : lines.counts) {
    // A polyline longer than the entry can count is not drawn and fails the call.
    if (n > kMostPoints) return FALSE;
    const auto count = static_cast<std::int16_t>(n);
    ForEachClip(clip, [&](const QXRECT* r) {
      if (outlineApart) {
        // The fill with its opaque background, then the dashes over it
        // with their gaps left as they are.
        if (fill.get() != nullptr) Output(context, shape, count, points, nullptr, fill.get(), &mode, r, penStyle);
        DRAWMODE outline = mode;
        outline.bkMode = kBkTransparent;
        Output(context, shape, count, points, pen.get(), nullptr, &outline, r, penStyle);
      } else {
        Output(context, shape, count, points, pen.get(), fill.get(), &mode, r, penStyle);
      }
    });
    points += n;
  }
  return TRUE;
}

BOOL UMStrokePath(DeviceContext* context, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* brush,
                  const POINTL* brushOrigin, const LA_INFO* lineAttrs, DWORD mix) {
  return UMStrokeAndFillPath(context, path, clip, brush, lineAttrs, nullptr, brushOrigin, mix, 0);
}

BOOL UMFillPath(DeviceContext* context, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* brush,
                const POINTL* brushOrigin, DWORD mix, DWORD options) {
  return UMStrokeAndFillPath(context, path, clip, nullptr, nullptr, brush, brushOrigin, mix, options);
}

BOOL UMLineTo(DeviceContext* context, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2,
              const RECTL*, DWORD mix) {
  Pen16 pen(context, brush);
  if (pen.failed()) return FALSE;
  DRAWMODE mode = DrawModeFor(nullptr);
  if (!GetRop2AndBKModeFromMix(mix, &mode)) return FALSE;
  QXPOINT points[4];
  int count = 0;
  ClipLineSegment32To16(POINTL{x1, y1}, POINTL{x2, y2}, points, &count);
  ForEachClip(clip, [&](const QXRECT* r) {
    Output(context, kStylePolyline, static_cast<std::int16_t>(count), points, pen.get(), nullptr, &mode, r, nullptr);
  });
  return TRUE;
}

}  // namespace gdibridge
