// Painting the report-view list: the header (titles ending in "..." when
// they do not fit), the rows in view with their small images (or
// WM_DRAWITEM to the owner with the list's font selected), and the scroll bar.
#include <algorithm>

#include "platform/dialog/control_common.h"
#include "platform/dialog/image_list.h"
#include "platform/dialog/list_view.h"
#include "platform/dialog/list_view_state.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {
namespace {

void PaintHeader(HDC dc, const ListState& s, const ListGeometry& g) {
  int x = 0;
  auto cell_at = [&](int left, int right) {
    RECT cell{left, 0, right, g.header};
    FillRect(dc, &cell, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, cell, false);
    return cell;
  };
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (const auto& c : s.columns) {
    RECT cell = cell_at(x, x + c.width);
    RECT text{cell.left + 4, cell.top, cell.right - 4, cell.bottom};
    UINT align = c.format == LVCFMT_RIGHT ? DT_RIGHT : c.format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    DrawText(dc, c.title.c_str(), static_cast<int>(c.title.size()), &text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
    x += c.width;
  }
  // The header goes on as an empty button past the last column.
  if (x < g.rows.right) cell_at(x, g.rows.right);
}

void PaintRow(HWND hwnd, HDC dc, const ListState& s, const ListGeometry& g, int index) {
  const ListItem& item = s.items[static_cast<std::size_t>(index)];
  RECT row = g.RowRect(s, index);
  if (GetWindowLong(hwnd, GWL_STYLE) & LVS_OWNERDRAWFIXED) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_LISTVIEW;
    d.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
    d.itemID = static_cast<UINT>(index);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = ((item.state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((item.state & LVIS_FOCUSED) ? ODS_FOCUS : 0);
    d.hwndItem = hwnd;
    d.hDC = dc;
    d.rcItem = row;
    d.itemData = static_cast<ULONG_PTR>(item.data);
    SendMessage(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  bool selected = item.state & LVIS_SELECTED;
  if (selected) FillRect(dc, &row, SysBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // The row's small image leads its first column.
  int image_cx = 0, image_cy = 0;
  if (s.small_images && ImageList_GetIconSize(s.small_images, &image_cx, &image_cy)) {
    ImageList_Draw(s.small_images, item.image, dc, row.left + 2, row.top + (row.bottom - row.top - image_cy) / 2,
                   ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
    image_cx += 2;
  }
  int cx = 0;
  for (std::size_t c = 0; c < s.columns.size(); ++c) {
    RECT cell{cx + 2 + (c == 0 ? image_cx : 0), row.top, cx + s.columns[c].width - 2, row.bottom};
    if (!item.callback && c < item.texts.size()) {
      DrawText(dc, item.texts[c].c_str(), static_cast<int>(item.texts[c].size()), &cell, DT_SINGLELINE | DT_VCENTER);
    }
    cx += s.columns[c].width;
  }
}

}  // namespace

void PaintList(HWND hwnd, ListState& s) {
  ListGeometry g = MeasureList(hwnd, s);
  s.top = ClampFirstLine(s.top, g.per_page, static_cast<int>(s.items.size()));
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  FillRect(dc, &g.client, SysBrush(COLOR_WINDOW));
  if (g.scrolls) g.Bar(s).Draw(dc);
  int saved = SaveDC(dc);
  // Neither the header nor the rows reach under the scroll bar.
  IntersectClipRect(dc, g.rows.left, g.client.top, g.rows.right, g.rows.bottom);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  PaintHeader(dc, s, g);
  IntersectClipRect(dc, g.rows.left, g.rows.top, g.rows.right, g.rows.bottom);
  for (int i = s.top; i < static_cast<int>(s.items.size()); ++i) {
    if (g.RowRect(s, i).top >= g.rows.bottom) break;
    PaintRow(hwnd, dc, s, g, i);
  }
  SelectObject(dc, old);
  RestoreDC(dc, saved);
  EndPaint(hwnd, &ps);
}

}  // namespace lumaro::dialog
