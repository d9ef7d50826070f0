// RBOutput: the page's clip, the pen, brush and raster operation of the
// call, and the output style it asks for.
#include <algorithm>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/library_state.h"
#include "printing/render/bandmill/rb_page.h"

using namespace bandmill;

namespace {

// Style 999 takes the same polygon route as 20 and 22 but fills with the pen's brush. A style that
// is not listed here is answered with kUnknownStyle.
enum OutputStyle : std::int16_t {
  kScanlines = 4,
  kRectangle = 6,
  kPolyline = 18,
  kWindingPolygons = 20,
  kAlternatePolygons = 22,
  kBeginScanGroup = 80,
  kEndScanGroup = 81,
  kPenPolygons = 999,
};

// As a signed 16-bit value this is -1, apart from the 0 of a refused call and the 1 of a finished
// one.
constexpr std::int16_t kUnknownStyle = static_cast<std::int16_t>(0xFFFF);

// Resolves the pen and the brush: black, nothing and white (binary codes 1,
// 11 and 16) draw with neither.
DrawCall ResolveCall(RBPage* page, RBPHYSPEN* pen, RBPHYSBRUSH* brush, const DRAWMODE* drawMode) {
  DrawCall call;
  call.page = page;
  const PAGESTUFFtag& d = page->descriptor();
  call.landscape = d.landscape != 0;
  call.pageWidth = d.pageExtentX;
  call.pageHeight = static_cast<std::int16_t>(d.pageExtentY);
  call.clip = QXRECT{0, 0, call.pageWidth, call.pageHeight};
  call.drawMode = drawMode;
  call.rop2 = drawMode ? drawMode->Rop2 : 0;
  call.rop3 = Rop2ToRop3(drawMode);
  // The clip and both operation codes are set before this return, so a call that uses neither pen
  // nor brush still carries them.
  if (call.rop2 == 1 || call.rop2 == 11 || call.rop2 == 16) return call;
  if (pen != nullptr) {
    call.penStyle = static_cast<std::uint8_t>(pen->logicalPen.lopnStyle);
    call.penColour = pen->logicalPen.lopnColor;
  }
  call.brush = BrushReference(page, brush);
  return call;
}

// Rectangles that do not meet give an inverted result: 0..100 with 200..300 yields left 200 and
// right 100.
QXRECT Intersect(const QXRECT& a, const QXRECT& b) {
  return QXRECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Nothing to draw counts as success. The points are copied because the caller's are const, and
// points and clip both go through Recorded so that they share one orientation.
std::int16_t OutputPolylineStyle(const DrawCall& call, const QXPOINT* points, std::int16_t count) {
  if (count <= 0 || !call.PenDraws()) return 1;
  std::vector<QXPOINT> recorded(points, points + count);
  for (QXPOINT& p : recorded) p = call.Recorded(p);
  OutputPolyline(call.page, recorded.data(), recorded.size(), call.Pen(), call.Recorded(call.clip));
  return 1;
}

}  // namespace

std::int16_t RBOutput(RBPAGEHANDLE* handle, void* device, std::int16_t style, std::int16_t count,
                      const QXPOINT* points, RBPHYSPEN* pen, RBPHYSBRUSH* brush, const DRAWMODE* drawMode,
                      const QXRECT* clip, const QXPENSTYLE* penStyle, const void* polygonCounts,
                      void* deviceContext) {
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr) return 0;
  // No points with a null pointer is accepted, because the scan group styles need none.
  if (count < 0 || (count > 0 && points == nullptr)) return 0;
  const bool polygons = style == kWindingPolygons || style == kAlternatePolygons;
  // Asked before anything is resolved or recorded, so a polygon call turned down here leaves no
  // trace on the page. Pen polygons are not asked about.
  if (clip != nullptr && polygons && deviceContext != nullptr) {
    const ComplexClipQuery complex = GetComplexClipQuery();
    if (complex != nullptr && complex(deviceContext)) return kUnknownStyle;
  }
  DrawCall call = ResolveCall(page, pen, brush, drawMode);
  if (clip != nullptr) call.clip = Intersect(call.clip, *clip);
  call.penTable = penStyle;
  switch (style) {
    case kScanlines: return OutputScanlines(call, points, count);
    case kRectangle: return OutputRectangle(call, points, count);
    case kPolyline: return OutputPolylineStyle(call, points, count);
    case kWindingPolygons:
    case kAlternatePolygons: return OutputPolygons(call, style, points, count, polygonCounts);
    case kPenPolygons:
      if (pen == nullptr) return 0;
      // Filled with the pen's own solid brush.
      call.brush = call.rop2 == 1 || call.rop2 == 11 || call.rop2 == 16 ? 0 : BrushReference(page, &pen->brush);
      return OutputPolygons(call, style, points, count, polygonCounts);
    case kBeginScanGroup:
      page->NewScanGroup();
      return 1;
    case kEndScanGroup: return 1;
    default: return kUnknownStyle;
  }
}
