// Frame sizes by style, from which client rectangles follow. There is no
// screen, so these are fixed metrics of our own.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/user/window.h"
#include "platform/user/window_table.h"

namespace lumaro::user {

struct FrameMetrics {
  int border;   // each side
  int caption;  // above the client area
};

inline FrameMetrics FrameOf(DWORD style) {
  FrameMetrics f{0, 0};
  if (style & WS_THICKFRAME) {
    f.border = 4;
  } else if (style & WS_DLGFRAME) {
    f.border = 3;
  } else if (style & WS_BORDER) {
    f.border = 1;
  }
  if ((style & WS_CAPTION) == WS_CAPTION) f.caption = 19;
  return f;
}

// Window coordinates are kept within +-kCoordinateLimit, so that a width or
// height (the difference of two) with a frame added still fits in 32 bits,
// whatever int a caller passes.
inline constexpr std::int64_t kCoordinateLimit = 0x3FFFFFFF;
inline LONG Coordinate(std::int64_t v) {
  return static_cast<LONG>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// The screen position of a window's client area.
inline POINT ClientOrigin(HWND hwnd) {
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return {0, 0};
  FrameMetrics f = FrameOf(rec->style);
  return {rec->rect.left + f.border, rec->rect.top + f.border + f.caption};
}

}  // namespace lumaro::user
