// The status window's layout.
#include "devgate/stat/stat_layout.h"

#include <algorithm>

namespace devgate {
namespace {

// Pixel arithmetic without state or system calls. ComputeStatLayout works downwards from the text
// to the panel to the buttons, and its result feeds PanelCell, while ButtonLefts needs only the
// client width.
constexpr int kPanelColumns = 16;
constexpr int kPanelMargin = 29;  // the panel's frame and edges around the cells
constexpr int kPanelRowsMargin = 14;
constexpr int kButtonGap = 4;

}  // namespace

// Rounds w / n to the nearest pixel in integers: for w = 340 and n = 52, 340 / 26 = 13, plus 1 is
// 14, halved is 7. Fewer than two characters would divide by zero, hence 0.
int AverageCharWidth(int w, int n) { return n >= 2 ? (w / (n / 2) + 1) / 2 : 0; }

StatLayout ComputeStatLayout(const StatMetrics& m) {
  StatLayout l{};
  int panel_char = m.panel_height - m.panel_internal_leading;
  l.cell_width = m.panel_max_char_width;
  l.cell_height = panel_char + 1;
  int panel_width = kPanelColumns * l.cell_width + kPanelMargin;
  int panel_height = 2 * panel_char + kPanelRowsMargin;
  int half_char = m.char_height / 2;
  l.text.left = m.picture_width + m.average_width / 2;
  l.text.top = half_char;
  l.text.right = l.text.left + m.columns * m.average_width;
  l.text.bottom = l.text.top + m.lines * (m.char_height + m.external_leading);
  int text_area = (l.text.bottom - l.text.top) + 2 * half_char;
  // The width must be settled before the panel is centred in it. It always has room for three
  // buttons: with 80-pixel buttons, at least 252.
  l.client_width = std::max(static_cast<int>(l.text.right) + m.average_width, 3 * (m.button_width + kButtonGap));
  l.panel.left = (l.client_width - panel_width) / 2;
  l.panel.top = text_area;
  l.panel.right = l.panel.left + panel_width;
  l.panel.bottom = l.panel.top + panel_height;
  l.button_top = l.panel.bottom + m.char_height;
  l.client_height = text_area + panel_height + m.char_height + m.button_height + m.char_height;
  return l;
}

std::vector<int> ButtonLefts(int client_width, int count, int width) {
  std::vector<int> lefts;
  if (count <= 0) return lefts;
  // Equal gaps, also at both ends: two 80-pixel buttons in 300 give a gap of 46 and lefts 46 and
  // 172. The division's remainder falls at the right.
  int gap = (client_width - count * width) / (count + 1);
  for (int i = 0; i < count; ++i) lefts.push_back(gap + i * (width + gap));
  return lefts;
}

RECT PanelCell(const StatLayout& l, int line, int column) {
  // The cells sit inside the panel's 14-pixel margins, two rows one above the other.
  int left = l.panel.left + (kPanelMargin - 1) / 2 + column * l.cell_width;
  // Starts 6 pixels below the panel's top; with two rows of panel_char + 1 this leaves 6 below as
  // well.
  int top = l.panel.top + kPanelRowsMargin / 2 - 1 + line * l.cell_height;
  return RECT{left, top, left + l.cell_width, top + l.cell_height};
}

}  // namespace devgate
