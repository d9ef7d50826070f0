/*
 * Turns a gauge's position and range into percentage text and the two rectangles to paint. Both
 * functions first pass their own copies of the values through the same clamp, so text and bar
 * agree on what counts as full.
 */
#include "uikit/alertbox/gauge_geometry.h"

#include <algorithm>
#include <cstdio>

namespace alertbox {
namespace {

void Clamp(unsigned& position, unsigned& range) {
  // Both callers divide by the range, so it must not stay 0.
  if (range == 0) range = 1;
  position = std::min(position, range);
}

}  // namespace

std::string GaugeText(unsigned position, unsigned range) {
  Clamp(position, range);
  char text[16];
  std::snprintf(text, sizeof text, "%3u%%", position * 100 / range);
  return text;
}

GaugeParts GaugeBar(const RECT& inner, unsigned position, unsigned range, bool vertical) {
  Clamp(position, range);
  GaugeParts parts{inner, inner};
  if (vertical) {
    int length = static_cast<int>(position * static_cast<unsigned>(std::max(0L, static_cast<long>(inner.bottom))) / range) + 1;
    parts.filled.top = std::max(inner.top, inner.bottom - (length - inner.top));
    parts.empty.bottom = parts.filled.top;
  } else {
    // With inner right 101, position 50 of 200 gives 50 * 101 / 200 + 1 = 26, so columns 1 to 25
    // are filled; position 0 gives 1, an empty bar.
    int length = static_cast<int>(position * static_cast<unsigned>(std::max(0L, static_cast<long>(inner.right))) / range) + 1;
    parts.filled.right = std::min(length, static_cast<int>(inner.right));
    parts.empty.left = parts.filled.right;
  }
  return parts;
}

}  // namespace alertbox
