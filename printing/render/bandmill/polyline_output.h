// Lines and polygons of the drawing entries, cut into the bands that hold
// them: polylines as line records and prepared line states whose pieces join
// exactly at band rows, polygon sets as span lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

class RBPage;

// How a pen draws a polyline.
struct PolylinePen {
  std::uint8_t style = 0;  // pen style byte; 0 solid
  std::uint32_t colour = 0;
  const QXPENSTYLE* table = nullptr;  // a custom dash, or none
  std::uint8_t rop3 = 0x88;
  std::uint8_t backgroundMode = 2;  // the gaps of a dash drawn in the background colour when 2
  std::uint32_t background = 0xFFFFFF;
};

// Outputs the count - 1 segments of the polyline, clipped to `clip` (page
// pixels of the recorded orientation), band by band; a dashed polyline
// carries its dash phase from segment to segment and across band rows.
void OutputPolyline(RBPage* page, const QXPOINT* points, std::size_t count, const PolylinePen& pen,
                    const QXRECT& clip);

// How a polygon set fills.
struct PolygonFill {
  bool alternate = false;  // alternate (even-odd) fill, else winding
  std::uint8_t rop3 = 0x88;
  std::uintptr_t brush = 0;  // the brush reference of the band outputs, or 0
  std::uint8_t backgroundMode = 2;
  std::uint32_t foreground = 0;
  std::uint32_t background = 0xFFFFFF;
};

// Fills the polygons (counts[i] points each, the points one polygon after
// another, each polygon closed from its last point to its first) as spans
// on the rows of `clip`. False, with nothing recorded, when the edge table
// of their monotone chains would reach 64 KiB or cannot be had.
bool FillPolygons(RBPage* page, const QXPOINT* points, const std::uint16_t* counts, std::size_t polygons,
                  const QXRECT& clip, const PolygonFill& fill);

}  // namespace bandmill
