// What every drawing entry works out first: the page it draws on, in which
// orientation, and how its pen, brush and drawing mode draw.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/polyline_output.h"

namespace bandmill {

class RBPage;

// The page a drawing entry draws on: the recording page when the device's
// first 16 bits (its type) are nonzero, which then becomes the page's host
// context; else the handle's direct page for the memory bitmap the device
// is. Null when neither can draw: no page, a failed page, a bitmap of
// another format.
RBPage* SelectTarget(RBPAGEHANDLE* handle, void* device);

// The ternary raster operation of a drawing mode's binary one (1 to 16),
// with the pen as the pattern; 0x88 without a drawing mode.
std::uint8_t Rop2ToRop3(const DRAWMODE* drawMode);

// The binary raster operations that paint without a brush: black (1),
// invert (6) and white (16).
inline bool PaintsWithoutBrush(std::int16_t rop2) { return rop2 == 1 || rop2 == 6 || rop2 == 16; }

// The reference the band outputs take for a brush: its object id on a
// recording page, the brush itself on a direct page; 0 for none.
std::uintptr_t BrushReference(RBPage* page, RBPHYSBRUSH* brush);

inline constexpr std::uint8_t kEmptyPen = 5;

// The pen, brush and drawing mode of one RBOutput call, resolved.
struct DrawCall {
  RBPage* page = nullptr;
  bool landscape = false;
  std::int16_t pageWidth = 0;   // of the caller's orientation
  std::int16_t pageHeight = 0;  // H of the landscape turn (x, y) -> (H - 1 - y, x)
  QXRECT clip{};                // the page clip, in the caller's orientation
  const DRAWMODE* drawMode = nullptr;
  std::int16_t rop2 = 0;  // 0 without a drawing mode
  std::uint8_t rop3 = 0x88;
  std::uint8_t penStyle = kEmptyPen;
  std::uint32_t penColour = 0;
  const QXPENSTYLE* penTable = nullptr;
  std::uintptr_t brush = 0;

  bool PenDraws() const { return penStyle != kEmptyPen; }
  bool HasBrush() const { return brush != 0; }
  // The colours of a fill: the drawing mode's, or opaque black on white.
  std::uint8_t FillMode() const { return drawMode ? static_cast<std::uint8_t>(drawMode->bkMode) : 2; }
  std::uint32_t TextColour() const { return drawMode ? drawMode->TextColor : 0x000000; }
  std::uint32_t Background() const { return drawMode ? drawMode->bkColor : 0xFFFFFF; }

  QXPOINT Recorded(QXPOINT p) const {
    return landscape ? QXPOINT{static_cast<std::int16_t>(pageHeight - 1 - p.y), p.x} : p;
  }
  QXRECT Recorded(const QXRECT& r) const {
    return landscape ? QXRECT{static_cast<std::int16_t>(pageHeight - r.bottom), r.left,
                              static_cast<std::int16_t>(pageHeight - r.top), r.right}
                     : r;
  }
  PolylinePen Pen() const {
    PolylinePen pen;
    pen.style = penStyle;
    pen.colour = penColour;
    pen.table = penTable;
    pen.rop3 = rop3;
    pen.backgroundMode = drawMode ? static_cast<std::uint8_t>(drawMode->bkMode) : 2;
    pen.background = Background();
    return pen;
  }
};

// The output styles of RBOutput after the call is resolved; each returns
// RBOutput's answer.
std::int16_t OutputScanlines(const DrawCall& call, const QXPOINT* points, std::int16_t count);
std::int16_t OutputRectangle(const DrawCall& call, const QXPOINT* points, std::int16_t count);
// Polygon sets of styles 20, 22 and 999 (then without outline).
std::int16_t OutputPolygons(const DrawCall& call, std::int16_t style, const QXPOINT* points, std::int16_t count,
                            const void* polygonCounts);

}  // namespace bandmill
