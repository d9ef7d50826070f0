// The integer geometry of the drawing entries: rounded scaling, sines in
// tenths of a degree, and the clipping of segments to a rectangle.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

// a x b / c rounded to the nearest integer, halves away from zero; 32767 or
// -32767 (by the sign of a x b) when c is 0.
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c);

// radius x sine (cosine) of an angle in tenths of a degree, from a table of
// whole degrees interpolated.
std::int16_t SinTenths(std::int16_t radius, std::int32_t angle);
std::int16_t CosTenths(std::int16_t radius, std::int32_t angle);

// Moves the end points of a segment onto the rectangle (right and bottom
// exclusive). True when nothing of the segment lies inside.
bool ClipSegment(std::int16_t* x1, std::int16_t* y1, std::int16_t* x2, std::int16_t* y2, const QXRECT& clip);

}  // namespace bandmill
