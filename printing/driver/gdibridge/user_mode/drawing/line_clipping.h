// Geometry of the 16-bit drawing interface: 28.4 rounding, and lines of
// 32-bit coordinates clipped into the 16-bit box so that the part inside
// keeps its exact slope and the parts outside run along the box's edges.
#pragma once

#include <cstdint>

#include "platform/ddi/winddi.h"
#include "printing/render/bandmill/bandmill.h"

namespace gdibridge {

struct LINESEG {
  POINTL start;
  POINTL end;
};

// Divides by 16, halves rounding away from zero.
std::int32_t Round28_4to32(std::int32_t value);
int ZeroLengthLine(const LINESEG& segment);
// The side of line a-b that c lies on: -1, 0 or 1.
int DirectionTo(const POINTL& a, const POINTL& b, const POINTL& c);
// 1 when the segments meet (touching counts).
int DoesIntersect(const LINESEG& s1, const LINESEG& s2);
// Where the segment crosses the border of the 16-bit box: 0, 1 or 2 points,
// the one nearer the segment's start first.
int FindIntersections(const LINESEG& segment, POINTL out[2]);
// The line from a to b as 2 to 4 points inside the box.
void ClipLineSegment32To16(POINTL a, POINTL b, QXPOINT out[4], int* count);
// The same for end points in 28.4 fixed point.
void ClipLineSegment28_4To16(POINTL a, POINTL b, QXPOINT out[4], int* count);

}  // namespace gdibridge
