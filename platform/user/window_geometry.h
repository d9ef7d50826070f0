// Frame sizes by style, from which client rectangles follow. There is no
// screen, so these are fixed metrics of our own.
#pragma once

#include "platform/user/window.h"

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

}  // namespace lumaro::user
