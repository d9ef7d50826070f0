// The status window's layout from the fonts' metrics: the picture, the
// message text, the front panel and its cells, the button row and the
// client size; and the places of the buttons shown.
#pragma once

#include <vector>

#include "platform/windows.h"

namespace devgate {

struct StatMetrics {
  // The front panel's font (ANSI_VAR_FONT).
  int panel_max_char_width, panel_height, panel_internal_leading;
  // The window's font.
  int char_height, external_leading, average_width;
  int columns, lines;  // of the message text
  int picture_width;   // of the layout bitmap
  int button_width, button_height;
};

struct StatLayout {
  int cell_width, cell_height;
  RECT text;       // the message text
  RECT panel;      // the front panel
  int button_top;
  int client_width, client_height;
};

StatLayout ComputeStatLayout(const StatMetrics& m);
// The average character width from the width `w` of a text of `n` characters.
int AverageCharWidth(int w, int n);
// The left edges of `count` buttons of width `width` spread over `client_width`.
std::vector<int> ButtonLefts(int client_width, int count, int width);
// The cell rectangle `column` (0 to 15) of panel line `line` (0 or 1).
RECT PanelCell(const StatLayout& layout, int line, int column);

}  // namespace devgate
