// Frame sizes by style, from which client rectangles follow. There is no
// screen, so these are fixed metrics of our own.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/user/class_name.h"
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

// The room a window's own scroll bars (WS_VSCROLL, WS_HSCROLL) take along
// the right and bottom of its client area. An edit draws its bar inside its
// client area and gets none.
inline constexpr int kScrollBarSize = 16;
struct ScrollRoom {
  int right;
  int bottom;
};
inline ScrollRoom ScrollRoomOf(DWORD style, const std::string& class_name) {
  if (SameName(class_name, "Edit")) return {0, 0};
  return {(style & WS_VSCROLL) ? kScrollBarSize : 0, (style & WS_HSCROLL) ? kScrollBarSize : 0};
}

// The client area's size for a window rectangle of `width` x `height`.
inline SIZE ClientSizeOf(DWORD style, const std::string& class_name, int width, int height) {
  FrameMetrics f = FrameOf(style);
  ScrollRoom room = ScrollRoomOf(style, class_name);
  return SIZE{std::max(0, width - 2 * f.border - room.right), std::max(0, height - 2 * f.border - f.caption - room.bottom)};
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
