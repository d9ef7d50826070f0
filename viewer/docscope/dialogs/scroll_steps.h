// What a WM_HSCROLL request makes of a dialog's value: a line or page
// either way within the range, the thumb's position, or an end. The thumb
// position a scroll bar reports is a signed 16-bit number (the ranges of
// Hue, Halftone and Shear are negative), so it is read as one.
#pragma once

#include <algorithm>

#include "platform/user/scroll_bars.h"

namespace docscope::dlg {

inline int ThumbPosition(unsigned position_word) { return static_cast<short>(position_word & 0xFFFF); }

// `thumb` is the value the thumb's position stands for.
template <typename T>
T SteppedValue(unsigned code, T thumb, T value, T min, T max, T line, T page) {
  switch (static_cast<int>(code)) {
    case SB_LINELEFT: return std::max(min, value - line);
    case SB_LINERIGHT: return std::min(max, value + line);
    case SB_PAGELEFT: return std::max(min, value - page);
    case SB_PAGERIGHT: return std::min(max, value + page);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_LEFT: return min;
    case SB_RIGHT: return max;
    default: return value;
  }
}

}  // namespace docscope::dlg
