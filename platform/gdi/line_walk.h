// The pixels of a one-pixel line, in the order they are drawn: Bresenham from
// a towards b, b itself left out. The memory DC's pens and the graphics
// engine's line services walk lines with this one loop, so both touch the
// same pixels.
#pragma once

#include <cstdlib>

#include "platform/base/wintypes.h"

namespace lumaro::gdi {

template <class F>
void WalkLine(POINT a, POINT b, F&& plot) {
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  while (!(x == b.x && y == b.y)) {
    plot(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace lumaro::gdi
