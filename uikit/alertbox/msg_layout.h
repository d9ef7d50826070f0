// The message dialog's layout, in pixels, from the system's dialog base
// units: margins mx = bx * 6 / 4 and my = by * 6 / 8, gap g = 2 * bx. The
// picture sits at the top left; the headline (with the severity bitmap
// before it), the message and the gauge make a column right of it; the
// buttons are right-aligned along the bottom.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace alertbox {

struct MsgLayoutInput {
  int base_x = 0;
  int base_y = 0;
  SIZE picture{};           // the picture window
  SIZE headline_bitmap{};   // 0 x 0 when there is none
  SIZE headline{};          // the headline's text
  SIZE message{};           // the message control, grown to its text
  SIZE gauge{};             // 0 x 0 when it is not shown
  std::vector<SIZE> buttons;  // the visible ones, left to right
};

struct MsgLayout {
  SIZE client{};
  RECT picture{};
  RECT headline_bitmap{};
  RECT headline{};
  RECT message{};
  RECT gauge{};
  std::vector<RECT> buttons;
};

MsgLayout LayOutMessageDialog(const MsgLayoutInput& in);

// A text's size as the layout measures it: the widest of its lines ("\n"
// ends one) by the sum of their heights, an empty line measuring as "M".
SIZE MeasureTextLines(HDC dc, const std::string& text);

}  // namespace alertbox
