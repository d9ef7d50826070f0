// What the gauge shows for a position and range: its percentage text and
// the filled and empty parts of its inner rectangle.
#pragma once

#include <string>

#include "platform/windows.h"

namespace alertbox {

// "%3u%%" of the shown position's share; a range of 0 counts as 1 and the
// shown position is at most the range.
std::string GaugeText(unsigned position, unsigned range);

struct GaugeParts {
  RECT filled;
  RECT empty;
};
// The bar's length is position x (inner right, or inner bottom) / range + 1,
// a coordinate counted from the frame's outer edge: from the inner left, or
// up from the inner bottom, and never past the inner rectangle.
GaugeParts GaugeBar(const RECT& inner, unsigned position, unsigned range, bool vertical);

}  // namespace alertbox
