// The main window's first place and size, from the screen's height.
#pragma once

#include "platform/framework/afxwin.h"

namespace docscope {

// Up to 600 pixels: 95 % of the height, width height x 85 / 110 + 240, top 3 %;
// above: 90 %, height x 90 / 110 + 240, top 4 %; left three times the top.
inline CRect MainFrameGeometry(int screen_height) {
  int height, width, top;
  if (screen_height <= 600) {
    height = screen_height * 95 / 100;
    width = height * 85 / 110 + 240;
    top = screen_height * 3 / 100;
  } else {
    height = screen_height * 90 / 100;
    width = height * 90 / 110 + 240;
    top = screen_height * 4 / 100;
  }
  const int left = 3 * top;
  return CRect(left, top, left + width, top + height);
}

// The hidden scan window: half the screen's height, 85 / 110 of that wide.
inline CSize ScanWindowSize(int screen_height) {
  const int height = screen_height * 50 / 100;
  return CSize(height * 85 / 110, height);
}

}  // namespace docscope
