// What the report-view list keeps per window, and its geometry: a header row,
// rows of one line each from the top index on, and a vertical scroll bar at
// the right edge of the client area once there are more rows than fit.
#pragma once

#include <string>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/dialog/scroll_bar.h"

namespace lumaro::dialog {

struct ListColumn {
  int format = 0;  // LVCFMT_*
  int width = 50;
  std::string title;
  int sub_item = 0;
};

struct ListItem {
  std::vector<std::string> texts;  // per column
  bool callback = false;           // texts come from the owner
  int image = 0;
  LPARAM data = 0;
  UINT state = 0;
};

struct ListState {
  HFONT font;
  HIMAGELIST small_images;
  HIMAGELIST normal_images;
  std::vector<ListColumn> columns;
  std::vector<ListItem> items;
  int top = 0;              // the first row in view
  int drag_offset = -1;     // while the thumb is dragged: the press below its top
  int measured_row = 0;     // an owner-drawn list's row height from its parent, 0: the font's
  bool redraw = true;       // WM_SETREDRAW
};

// Where things lie, from the window's size and font and the list's state.
struct ListGeometry {
  RECT client{};
  int header = 0;    // height of the header row
  int row = 0;       // height of a row
  int per_page = 0;  // rows that fit whole
  bool scrolls = false;
  RECT rows{};       // the area rows are drawn in (left of the scroll bar)

  VerticalScrollBar Bar(const ListState& s) const;
  // The rectangle of row `index` (any row, in view or not).
  RECT RowRect(const ListState& s, int index) const;
};

ListGeometry MeasureList(HWND hwnd, const ListState& s);
int TotalWidth(const ListState& s);
void PaintList(HWND hwnd, ListState& s);

}  // namespace lumaro::dialog
