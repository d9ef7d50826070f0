/*
 * Computes where a message dialog's parts go, and measures text. The layout first finds the client
 * size, the larger of what the competing columns and rows need, and then the rectangles. Buttons
 * come last because they are placed from the client's bottom right corner. The layout works from
 * sizes measured beforehand and touches no window.
 */
#include "uikit/alertbox/msg_layout.h"

#include <algorithm>

namespace alertbox {

MsgLayout LayOutMessageDialog(const MsgLayoutInput& in) {
  // Multiplying before dividing keeps the fraction: 13 * 6 / 8 is 9, while 6 / 8 alone would be 0.
  const int mx = in.base_x * 6 / 4, my = in.base_y * 6 / 8, g = 2 * in.base_x;
  MsgLayout out;
  const bool has_bitmap = in.headline_bitmap.cx > 0 && in.headline_bitmap.cy > 0;
  SIZE block = in.headline;
  if (has_bitmap) {
    block.cx = in.headline_bitmap.cx + mx + in.headline.cx;
    // A bitmap 32 high with a margin of 9 needs 41, more than a headline of 22, so the message
    // starts 41 below the top margin.
    block.cy = std::max(in.headline.cy, in.headline_bitmap.cy + my);
  }
  const bool has_gauge = in.gauge.cx > 0 && in.gauge.cy > 0;
  int button_height = 0, buttons_width = 0;
  for (const SIZE& b : in.buttons) {
    button_height = std::max(button_height, static_cast<int>(b.cy));
    buttons_width += b.cx;
  }
  // With no buttons, size() - 1 would wrap round, hence the test.
  if (!in.buttons.empty()) buttons_width += static_cast<int>(in.buttons.size() - 1) * g + 2 * mx;

  int picture_column = 2 * my + in.picture.cy;
  int text_column = 2 * my + block.cy + in.message.cy + (has_gauge ? in.base_y + in.gauge.cy : 0);
  if (!in.buttons.empty()) {
    picture_column += in.base_y + button_height;
    text_column += in.base_y + button_height;
  }
  out.client.cy = std::max(picture_column, text_column);
  int widest = std::max<int>({block.cx, in.message.cx, has_gauge ? in.gauge.cx : 0});
  out.client.cx = std::max(buttons_width, g + 2 * mx + static_cast<int>(in.picture.cx) + widest);

  out.picture = RECT{mx, my, mx + in.picture.cx, my + in.picture.cy};
  const int column = out.picture.right + g;
  int headline_left = column;
  if (has_bitmap) {
    out.headline_bitmap = RECT{column, my, column + in.headline_bitmap.cx, my + in.headline_bitmap.cy};
    headline_left = out.headline_bitmap.right + mx;
  }
  out.headline = RECT{headline_left, my, headline_left + in.headline.cx, my + in.headline.cy};
  const int message_top = my + block.cy;
  out.message = RECT{column, message_top, column + in.message.cx, message_top + in.message.cy};
  if (has_gauge) {
    const int top = out.message.bottom + in.base_y;
    out.gauge = RECT{column, top, column + in.gauge.cx, top + in.gauge.cy};
  }
  out.buttons.resize(in.buttons.size());
  int right = out.client.cx - mx;
  // Goes from the last button to the first, as each left edge less the gap sets the next right
  // edge. The unsigned index is tested before it is decremented, so the loop ends after button 0.
  for (std::size_t i = in.buttons.size(); i-- > 0;) {
    const SIZE& b = in.buttons[i];
    out.buttons[i] = RECT{right - b.cx, out.client.cy - my - b.cy, right, out.client.cy - my};
    right = out.buttons[i].left - g;
  }
  return out;
}

SIZE MeasureTextLines(HDC dc, const std::string& text) {
  SIZE total{0, 0};
  std::size_t start = 0;
  // Text ending in "\n" has an empty last line, which is measured too; empty text counts as one
  // empty line.
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) line = "M";
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT sizes r without drawing, and DT_NOPREFIX has "&" measured as an ordinary
    // character.
    DrawText(dc, line.c_str(), static_cast<int>(line.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    total.cx = std::max(total.cx, r.right - r.left);
    total.cy += r.bottom - r.top;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return total;
}

}  // namespace alertbox
