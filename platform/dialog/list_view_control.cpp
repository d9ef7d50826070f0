#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/control_common.h"
#include "platform/dialog/list_view.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/kernel/codepage.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

struct Column {
  int format = LVCFMT_LEFT;
  int width = 50;
  std::string title;
  int sub_item = 0;
};

struct Item {
  std::vector<std::string> texts;  // per column; "\x01" marks a callback text
  bool callback = false;
  int image = 0;
  LPARAM data = 0;
  UINT state = 0;
};

struct ListState {
  HFONT font;
  std::vector<Column> columns;
  std::vector<Item> items;
};

int LineHeight(HWND hwnd, const ListState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight > 0 ? tm.tmHeight : 14;
}

int HeaderHeight(HWND hwnd, const ListState& s) { return LineHeight(hwnd, s) + 6; }
int RowHeight(HWND hwnd, const ListState& s) { return LineHeight(hwnd, s) + 2; }

int TotalWidth(const ListState& s) {
  int w = 0;
  for (const auto& c : s.columns) w += c.width;
  return w;
}

RECT RowRect(HWND hwnd, const ListState& s, int index) {
  int top = HeaderHeight(hwnd, s) + index * RowHeight(hwnd, s);
  return RECT{0, top, TotalWidth(s), top + RowHeight(hwnd, s)};
}

void Notify(HWND hwnd, UINT code, int item, int sub_item, POINT at) {
  NMLISTVIEW n{};
  n.hdr = {hwnd, static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID)), code};
  n.iItem = item;
  n.iSubItem = sub_item;
  n.ptAction = at;
  SendMessage(GetParent(hwnd), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

void SetState(HWND hwnd, ListState& s, int index, UINT state, UINT mask) {
  auto apply = [&](Item& item) { item.state = (item.state & ~mask) | (state & mask); };
  if (index < 0) {
    for (auto& item : s.items) apply(item);
  } else if (index < static_cast<int>(s.items.size())) {
    // One focused item at a time.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
      for (auto& item : s.items) item.state &= ~LVIS_FOCUSED;
    }
    apply(s.items[static_cast<std::size_t>(index)]);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd, ListState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, SysBrush(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  int x = 0, header = HeaderHeight(hwnd, s);
  for (const auto& c : s.columns) {
    RECT cell{x, 0, x + c.width, header};
    FillRect(dc, &cell, SysBrush(COLOR_BTNFACE));
    DrawEdge3D(dc, cell, false);
    RECT text{cell.left + 4, cell.top, cell.right - 4, cell.bottom};
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, c.title.c_str(), static_cast<int>(c.title.size()), &text,
             DT_SINGLELINE | DT_VCENTER | (c.format == LVCFMT_RIGHT ? DT_RIGHT : c.format == LVCFMT_CENTER ? DT_CENTER : 0));
    x += c.width;
  }
  bool owner_draw = GetWindowLong(hwnd, GWL_STYLE) & LVS_OWNERDRAWFIXED;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    RECT row = RowRect(hwnd, s, static_cast<int>(i));
    if (row.top >= client.bottom) break;
    const Item& item = s.items[i];
    if (owner_draw) {
      DRAWITEMSTRUCT d{};
      d.CtlType = ODT_LISTVIEW;
      d.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
      d.itemID = static_cast<UINT>(i);
      d.itemAction = ODA_DRAWENTIRE;
      d.itemState = ((item.state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((item.state & LVIS_FOCUSED) ? ODS_FOCUS : 0);
      d.hwndItem = hwnd;
      d.hDC = dc;
      d.rcItem = row;
      d.itemData = static_cast<ULONG_PTR>(item.data);
      SendMessage(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
      continue;
    }
    bool selected = item.state & LVIS_SELECTED;
    if (selected) FillRect(dc, &row, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    int cx = 0;
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
      RECT cell{cx + 2, row.top, cx + s.columns[c].width - 2, row.bottom};
      if (!item.callback && c < item.texts.size()) {
        DrawText(dc, item.texts[c].c_str(), static_cast<int>(item.texts[c].size()), &cell, DT_SINGLELINE | DT_VCENTER);
      }
      cx += s.columns[c].width;
    }
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// Clicks on the first column select as a list does: alone, toggled with Ctrl,
// a range from the focused item with Shift.
void ClickRow(HWND hwnd, ListState& s, int index, WPARAM keys) {
  int focused = -1;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    if (s.items[i].state & LVIS_FOCUSED) focused = static_cast<int>(i);
  }
  if (keys & MK_CONTROL) {
    s.items[static_cast<std::size_t>(index)].state ^= LVIS_SELECTED;
  } else if ((keys & MK_SHIFT) && focused >= 0) {
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      bool in = static_cast<int>(i) >= std::min(focused, index) && static_cast<int>(i) <= std::max(focused, index);
      s.items[i].state = in ? s.items[i].state | LVIS_SELECTED : s.items[i].state & ~LVIS_SELECTED;
    }
  } else {
    for (auto& item : s.items) item.state &= ~LVIS_SELECTED;
    s.items[static_cast<std::size_t>(index)].state |= LVIS_SELECTED;
  }
  SetState(hwnd, s, index, LVIS_FOCUSED, LVIS_FOCUSED);
}

void MoveFocus(HWND hwnd, ListState& s, WPARAM key) {
  int n = static_cast<int>(s.items.size());
  if (n == 0) return;
  int focused = 0;
  for (int i = 0; i < n; ++i) {
    if (s.items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) focused = i;
  }
  int next = focused;
  switch (key) {
    case VK_UP: next = std::max(0, focused - 1); break;
    case VK_DOWN: next = std::min(n - 1, focused + 1); break;
    case VK_HOME: case VK_PRIOR: next = 0; break;
    case VK_END: case VK_NEXT: next = n - 1; break;
    default: return;
  }
  ClickRow(hwnd, s, next, 0);
}

int HitItem(HWND hwnd, const ListState& s, POINT p, bool first_column_only) {
  if (s.columns.empty() || p.y < HeaderHeight(hwnd, s)) return -1;
  int right = first_column_only ? s.columns[0].width : TotalWidth(s);
  if (p.x < 0 || p.x >= right) return -1;
  int index = (p.y - HeaderHeight(hwnd, s)) / RowHeight(hwnd, s);
  return index < static_cast<int>(s.items.size()) ? index : -1;
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ListState* s = ControlState<ListState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  int count = static_cast<int>(s->items.size());
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_INSERTCOLUMN: {
      auto* c = reinterpret_cast<const LVCOLUMN*>(lparam);
      if (!c) return -1;
      Column col;
      if (c->mask & LVCF_FMT) col.format = c->fmt;
      if (c->mask & LVCF_WIDTH) col.width = c->cx;
      if ((c->mask & LVCF_TEXT) && c->pszText) col.title = c->pszText;
      if (c->mask & LVCF_SUBITEM) col.sub_item = c->iSubItem;
      std::size_t at = std::min(static_cast<std::size_t>(std::max<WPARAM>(wparam, 0)), s->columns.size());
      s->columns.insert(s->columns.begin() + static_cast<std::ptrdiff_t>(at), col);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case LVM_GETCOLUMNWIDTH:
      return wparam < s->columns.size() ? s->columns[wparam].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (wparam >= s->columns.size()) return FALSE;
      s->columns[wparam].width = static_cast<short>(LOWORD(lparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETCOLUMN: {
      auto* c = reinterpret_cast<LVCOLUMN*>(lparam);
      if (!c || wparam >= s->columns.size()) return FALSE;
      const Column& col = s->columns[wparam];
      if (c->mask & LVCF_FMT) c->fmt = col.format;
      if (c->mask & LVCF_WIDTH) c->cx = col.width;
      if (c->mask & LVCF_SUBITEM) c->iSubItem = col.sub_item;
      return TRUE;
    }
    case LVM_INSERTITEM: {
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      if (!v) return -1;
      Item item;
      if (v->mask & LVIF_TEXT) {
        item.callback = v->pszText == LPSTR_TEXTCALLBACK;
        item.texts.push_back(item.callback || !v->pszText ? std::string() : std::string(v->pszText));
      }
      if (v->mask & LVIF_IMAGE) item.image = v->iImage;
      if (v->mask & LVIF_PARAM) item.data = v->lParam;
      if (v->mask & LVIF_STATE) item.state = v->state & v->stateMask;
      int at = std::clamp(v->iItem, 0, count);
      s->items.insert(s->items.begin() + at, item);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_SETITEMTEXT: {
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      if (!v || !valid(wparam) || v->iSubItem < 0) return FALSE;
      Item& item = s->items[wparam];
      if (static_cast<std::size_t>(v->iSubItem) >= item.texts.size()) item.texts.resize(static_cast<std::size_t>(v->iSubItem) + 1);
      item.texts[static_cast<std::size_t>(v->iSubItem)] =
          v->pszText && v->pszText != LPSTR_TEXTCALLBACK ? std::string(v->pszText) : std::string();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEM: {
      auto* v = reinterpret_cast<LVITEM*>(lparam);
      if (!v || !valid(static_cast<WPARAM>(v->iItem))) return FALSE;
      const Item& item = s->items[static_cast<std::size_t>(v->iItem)];
      if (v->mask & LVIF_IMAGE) v->iImage = item.image;
      if (v->mask & LVIF_PARAM) v->lParam = item.data;
      if (v->mask & LVIF_STATE) v->state = item.state & v->stateMask;
      return TRUE;
    }
    case LVM_DELETEITEM:
      if (!valid(wparam)) return FALSE;
      s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_DELETEALLITEMS:
      s->items.clear();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMCOUNT:
      return count;
    case LVM_SETITEMSTATE: {
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      if (!v || (static_cast<int>(wparam) >= count)) return FALSE;
      SetState(hwnd, *s, static_cast<int>(wparam), v->state, v->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return valid(wparam) ? static_cast<LRESULT>(s->items[wparam].state & lparam) : 0;
    case LVM_GETNEXTITEM: {
      int start = static_cast<int>(wparam);
      for (int i = start + 1; i < count; ++i) {
        UINT want = static_cast<UINT>(lparam) & (LVNI_SELECTED | LVNI_FOCUSED);
        UINT have = (s->items[static_cast<std::size_t>(i)].state & LVIS_SELECTED ? LVNI_SELECTED : 0) |
                    (s->items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED ? LVNI_FOCUSED : 0);
        if ((have & want) == want) return i;
      }
      return -1;
    }
    case LVM_FINDITEM: {
      auto* f = reinterpret_cast<const LVFINDINFO*>(lparam);
      if (!f) return -1;
      for (int i = static_cast<int>(wparam) + 1; i < count; ++i) {
        if ((f->flags & LVFI_PARAM) && s->items[static_cast<std::size_t>(i)].data == f->lParam) return i;
      }
      return -1;
    }
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      if (!r || !valid(wparam)) return FALSE;
      *r = RowRect(hwnd, *s, static_cast<int>(wparam));
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* h = reinterpret_cast<LVHITTESTINFO*>(lparam);
      if (!h) return -1;
      // As the owner-drawn report view does, only the first column hits.
      h->iItem = HitItem(hwnd, *s, h->pt, true);
      h->flags = h->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
      return h->iItem;
    }
    case LVM_ENSUREVISIBLE:
      return TRUE;
    case LVM_GETTOPINDEX:
      return 0;
    case LVM_GETCOUNTPERPAGE: {
      RECT r{};
      GetClientRect(hwnd, &r);
      return std::max(0, (r.bottom - HeaderHeight(hwnd, *s)) / RowHeight(hwnd, *s));
    }
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (p.y < HeaderHeight(hwnd, *s)) {
        int x = 0;
        for (std::size_t c = 0; c < s->columns.size(); ++c) {
          if (p.x >= x && p.x < x + s->columns[c].width) Notify(hwnd, LVN_COLUMNCLICK, -1, static_cast<int>(c), p);
          x += s->columns[c].width;
        }
        return 0;
      }
      int index = HitItem(hwnd, *s, p, true);
      if (index >= 0) ClickRow(hwnd, *s, index, wparam);
      Notify(hwnd, NM_CLICK, index, 0, p);
      return 0;
    }
    case WM_KEYDOWN:
      MoveFocus(hwnd, *s, wparam);
      return 0;
    case WM_CHAR: {
      // Incremental search over the texts the list holds itself.
      char typed = static_cast<char>(lumaro::LowerChar(static_cast<char>(wparam)));
      for (int i = 0; i < count; ++i) {
        const Item& item = s->items[static_cast<std::size_t>(i)];
        if (!item.callback && !item.texts.empty() && !item.texts[0].empty() && lumaro::LowerChar(item.texts[0][0]) == typed) {
          ClickRow(hwnd, *s, i, 0);
          break;
        }
      }
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ListViewWindowProc() { return ListViewProc; }

}  // namespace lumaro::dialog
