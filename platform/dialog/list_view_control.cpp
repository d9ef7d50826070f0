// The report-view list's messages: columns, items and their states, the
// selection by clicks and keys, and scrolling by the scroll bar, the wheel,
// the keys and LVM_ENSUREVISIBLE / LVM_SCROLL.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/control_common.h"
#include "platform/dialog/image_list.h"
#include "platform/dialog/list_view.h"
#include "platform/dialog/list_view_state.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/kernel/codepage.h"
#include "platform/user/input.h"

namespace lumaro::dialog {

// Runs the report-view list: ListViewProc fetches the window's ListState, lets the common control
// code answer first, and then handles the list's own messages. Sizes are not kept between
// messages; MeasureList works them out afresh from the client area, font, images and item count,
// and hit tests, scrolling and row rectangles build on its result. Scrolling goes through
// ScrollTo, which bounds the top index, while clicks, keys and typed letters select through
// ClickRow. Changes invalidate the window, and PaintList later draws from the same state.
int TotalWidth(const ListState& s) {
  int w = 0;
  for (const auto& c : s.columns) w += c.width;
  return w;
}

// With a line height of 14 the header is 20 and a row 16 pixels high, so a client height of 180
// holds (180 - 20) / 16 = 10 whole rows and the eleventh item brings the scroll bar. Small images
// 16 high raise the row to 17.
ListGeometry MeasureList(HWND hwnd, const ListState& s) {
  ListGeometry g;
  GetClientRect(hwnd, &g.client);
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // The previous font is put back before the DC is released, so the control's font does not stay
  // selected in it.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  int line = tm.tmHeight > 0 ? tm.tmHeight : 14;
  g.header = line + 6;
  // A row is as high as the line, or as the small images when taller.
  int image_cx = 0, image_cy = 0;
  if (s.small_images) ImageList_GetIconSize(s.small_images, &image_cx, &image_cy);
  // The height the parent gave for an owner-drawn list wins over text and images. Either way the
  // result is positive, which the divisions by row here and in HitItem need.
  g.row = s.measured_row > 0 ? s.measured_row : std::max(line + 2, image_cy + 1);
  // A window lower than its header would give a negative count, so it is held at 0; code that
  // moves by pages raises it to 1 again.
  g.per_page = std::max(0, (g.client.bottom - g.header) / g.row);
  g.scrolls = static_cast<int>(s.items.size()) > g.per_page;
  g.rows = RECT{0, g.header, g.client.right, g.client.bottom};
  // The rows give up the strip at the right to the scroll bar, so HitItem finds no row there.
  if (g.scrolls) g.rows.right = std::max(0, g.client.right - GetSystemMetrics(SM_CXVSCROLL));
  return g;
}

// The bar runs from the top of the client area, not from below the header, so it also covers the
// header's right end.
VerticalScrollBar ListGeometry::Bar(const ListState& s) const {
  return VerticalScrollBar(RECT{rows.right, client.top, client.right, client.bottom}, s.top, per_page,
                           static_cast<int>(s.items.size()));
}

// The rectangle is as wide as the columns together, not as the window, and is not clipped: with
// header 20, row 16 and top 3, index 5 spans y 52 to 68, and rows above the top index lie at
// smaller or negative y.
RECT ListGeometry::RowRect(const ListState& s, int index) const {
  int y = header + (index - s.top) * row;
  return RECT{0, y, TotalWidth(s), y + row};
}

namespace {

void Notify(HWND hwnd, UINT code, int item, int sub_item, POINT at) {
  NMLISTVIEW n{};
  n.hdr = {hwnd, static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID)), code};
  n.iItem = item;
  n.iSubItem = sub_item;
  n.ptAction = at;
  // SendMessage returns after the parent has handled the notification, so the structure can live
  // on the stack; the parent must not keep the pointer.
  SendMessage(GetParent(hwnd), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// Only the bits in mask change: an item both focused and selected (3), given state 0 and mask 2,
// ends as 1. A negative index applies the change to all items, and one past the end changes none.
void SetState(HWND hwnd, ListState& s, int index, UINT state, UINT mask) {
  auto apply = [&](ListItem& item) { item.state = (item.state & ~mask) | (state & mask); };
  if (index < 0) {
    for (auto& item : s.items) apply(item);
  } else if (index < static_cast<int>(s.items.size())) {
    // One focused item at a time.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
      // Runs before the change is applied, so the new focus is the one that remains.
      for (auto& item : s.items) item.state &= ~LVIS_FOCUSED;
    }
    apply(s.items[static_cast<std::size_t>(index)]);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void ScrollTo(HWND hwnd, ListState& s, int top) {
  ListGeometry g = MeasureList(hwnd, s);
  // The item count is read here rather than passed in, so callers can ask for any top, even past
  // either end, and can call this after removing rows.
  top = ClampFirstLine(top, g.per_page, static_cast<int>(s.items.size()));
  // Compared after clamping, so scrolling on at either end causes no repaint. A caller that
  // changed the rows must therefore invalidate by itself.
  if (top == s.top) return;
  s.top = top;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Scrolls as little as brings a row wholly into view.
void EnsureVisible(HWND hwnd, ListState& s, int index) {
  ListGeometry g = MeasureList(hwnd, s);
  if (index < s.top) {
    ScrollTo(hwnd, s, index);
  } else if (index >= s.top + std::max(1, g.per_page)) {
    ScrollTo(hwnd, s, index - std::max(1, g.per_page) + 1);
  }
}

void OnVScroll(HWND hwnd, ListState& s, int request, int position) {
  ListGeometry g = MeasureList(hwnd, s);
  int page = std::max(1, g.per_page);
  switch (request) {
    case SB_LINEUP: ScrollTo(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: ScrollTo(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: ScrollTo(hwnd, s, s.top - page); break;
    case SB_PAGEDOWN: ScrollTo(hwnd, s, s.top + page); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: ScrollTo(hwnd, s, position); break;
    case SB_TOP: ScrollTo(hwnd, s, 0); break;
    // The item count lies past the last possible top; the clamp in ScrollTo turns it into the last
    // page.
    case SB_BOTTOM: ScrollTo(hwnd, s, static_cast<int>(s.items.size())); break;
    default: break;
  }
}

// A press on the scroll bar: true when it was there.
bool PressScrollBar(HWND hwnd, ListState& s, POINT p) {
  ListGeometry g = MeasureList(hwnd, s);
  if (!g.scrolls) return false;
  VerticalScrollBar bar = g.Bar(s);
  switch (bar.HitTest(p)) {
    case ScrollPart::None: return false;
    case ScrollPart::LineUp: OnVScroll(hwnd, s, SB_LINEUP, 0); break;
    case ScrollPart::LineDown: OnVScroll(hwnd, s, SB_LINEDOWN, 0); break;
    case ScrollPart::PageUp: OnVScroll(hwnd, s, SB_PAGEUP, 0); break;
    case ScrollPart::PageDown: OnVScroll(hwnd, s, SB_PAGEDOWN, 0); break;
    // Remembers how far below the thumb's top edge the press was. A value of 0 or more also marks
    // a drag in progress for WM_MOUSEMOVE, until the button goes up and sets -1.
    case ScrollPart::Thumb: s.drag_offset = p.y - bar.Thumb().top; break;
  }
  return true;
}

void DragThumb(HWND hwnd, ListState& s, POINT p) {
  ListGeometry g = MeasureList(hwnd, s);
  // Taking the grip offset off keeps the thumb under the pointer: pressed 4 pixels into the thumb
  // and moved to y 50, its top is wanted at 46.
  if (g.scrolls) ScrollTo(hwnd, s, g.Bar(s).FirstForThumbTop(p.y - s.drag_offset));
}

// Clicks on the first column select as a list does: alone, toggled with Ctrl,
// a range from the focused item with Shift.
void ClickRow(HWND hwnd, ListState& s, int index, WPARAM keys) {
  // The old focus is looked up first, because it is one end of a Shift range and the SetState call
  // at the end moves it. The index must be valid, as it is used unchecked; callers pass a hit or
  // clamped row.
  int focused = -1;
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    if (s.items[i].state & LVIS_FOCUSED) focused = static_cast<int>(i);
  }
  // Ctrl is tested before Shift, so with both held the row is toggled and no range is made.
  if (keys & MK_CONTROL) {
    s.items[static_cast<std::size_t>(index)].state ^= LVIS_SELECTED;
  } else if ((keys & MK_SHIFT) && focused >= 0) {
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      bool in = static_cast<int>(i) >= std::min(focused, index) && static_cast<int>(i) <= std::max(focused, index);
      // Rows outside the range lose their selection, so a Shift click replaces what was selected
      // before.
      s.items[i].state = in ? s.items[i].state | LVIS_SELECTED : s.items[i].state & ~LVIS_SELECTED;
    }
  } else {
    for (auto& item : s.items) item.state &= ~LVIS_SELECTED;
    s.items[static_cast<std::size_t>(index)].state |= LVIS_SELECTED;
  }
  SetState(hwnd, s, index, LVIS_FOCUSED, LVIS_FOCUSED);
}

// The arrows move the focus a row, Page Up and Page Down to the first or
// last row in view and then a page on, Home and End to the ends; the row
// comes into view.
void MoveFocus(HWND hwnd, ListState& s, WPARAM key) {
  int n = static_cast<int>(s.items.size());
  if (n == 0) return;
  int focused = 0;
  for (int i = 0; i < n; ++i) {
    if (s.items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) focused = i;
  }
  int page = std::max(1, MeasureList(hwnd, s).per_page);
  int last_in_view = s.top + page - 1;
  int next = focused;
  switch (key) {
    case VK_UP: next = focused - 1; break;
    case VK_DOWN: next = focused + 1; break;
    // With top 10 and 5 rows a page, Page Up from row 12 goes to 10 and the next press to 6. That
    // becomes the new top, and the old row 10 stays in view as the last one.
    case VK_PRIOR: next = focused == s.top ? focused - page + 1 : s.top; break;
    // The mirror of Page Up: with rows 10 to 14 in view, focus goes from 12 to 14 and then to 18,
    // which scrolls the top to 14.
    case VK_NEXT: next = focused == last_in_view ? focused + page - 1 : last_in_view; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = n - 1; break;
    // Other keys leave before the selection is touched.
    default: return;
  }
  // Page moves can aim past the ends, for instance when the list is shorter than a page.
  next = std::clamp(next, 0, n - 1);
  // Keys are passed as 0, so a move by keyboard selects the new row alone, whatever modifiers are
  // held.
  ClickRow(hwnd, s, next, 0);
  EnsureVisible(hwnd, s, next);
}

// Gives -1 for the header, the scroll bar, the space right of the columns and the space below the
// last item. With header 20, row 16 and top 3, y 55 gives 3 + 35 / 16 = 5.
int HitItem(HWND hwnd, const ListState& s, POINT p, bool first_column_only) {
  ListGeometry g = MeasureList(hwnd, s);
  if (s.columns.empty() || !PtInRect(&g.rows, p)) return -1;
  int right = first_column_only ? s.columns[0].width : TotalWidth(s);
  if (p.x < 0 || p.x >= right) return -1;
  int index = s.top + (p.y - g.header) / g.row;
  return index < static_cast<int>(s.items.size()) ? index : -1;
}

// An owner-drawn list asks its parent for the row height when it is made and
// when it gets a font.
void MeasureRows(HWND hwnd, ListState& s) {
  HWND parent = GetParent(hwnd);
  if (!(GetWindowLong(hwnd, GWL_STYLE) & LVS_OWNERDRAWFIXED) || !parent) return;
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_LISTVIEW;
  m.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  // If the parent does not answer or leaves the height at 0, the earlier measured_row stays; while
  // that is 0, MeasureList goes by font and images.
  if (SendMessage(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m)) && m.itemHeight > 0)
    s.measured_row = static_cast<int>(m.itemHeight);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ListState* s = ControlState<ListState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  // Comes before the list's own cases, so a message that the common code answers never reaches the
  // switch. WM_SETFONT is the exception that needs more work, since a new font can mean a new row
  // height.
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) {
    if (msg == WM_SETFONT) MeasureRows(hwnd, *s);
    return r;
  }
  int count = static_cast<int>(s->items.size());
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (msg) {
    case WM_CREATE:
      MeasureRows(hwnd, *s);
      return 0;
    case WM_SETREDRAW:
      s->redraw = wparam != 0;
      // Paints were skipped while redraw was off, so turning it on repaints everything.
      if (s->redraw) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      if (!s->redraw) {
        // The update region must be emptied even though nothing is drawn, or the system would go
        // on asking for the same paint.
        ValidateRect(hwnd, nullptr);
        return 0;
      }
      PaintList(hwnd, *s);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_INSERTCOLUMN: {
      auto* c = reinterpret_cast<const LVCOLUMN*>(lparam);
      if (!c) return -1;
      ListColumn col;
      if (c->mask & LVCF_FMT) col.format = c->fmt;
      if (c->mask & LVCF_WIDTH) col.width = c->cx;
      if ((c->mask & LVCF_TEXT) && c->pszText) col.title = c->pszText;
      if (c->mask & LVCF_SUBITEM) col.sub_item = c->iSubItem;
      // A position past the last column means the end, and so does -1, which is a huge number as a
      // WPARAM. The position really used is returned.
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
      const ListColumn& col = s->columns[wparam];
      if (c->mask & LVCF_FMT) c->fmt = col.format;
      if (c->mask & LVCF_WIDTH) c->cx = col.width;
      if (c->mask & LVCF_SUBITEM) c->iSubItem = col.sub_item;
      return TRUE;
    }
    case LVM_INSERTITEM: {
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      if (!v) return -1;
      ListItem item;
      if (v->mask & LVIF_TEXT) {
        // The callback marker is an address of -1, not a string, so it is recognised before the
        // text is copied; such an item holds an empty text and the flag.
        item.callback = v->pszText == LPSTR_TEXTCALLBACK;
        item.texts.push_back(item.callback || !v->pszText ? std::string() : std::string(v->pszText));
      }
      if (v->mask & LVIF_IMAGE) item.image = v->iImage;
      if (v->mask & LVIF_PARAM) item.data = v->lParam;
      if (v->mask & LVIF_STATE) item.state = v->state & v->stateMask;
      // An iItem beyond the end appends, so callers can pass a large number to add at the end;
      // they should use the returned index from then on.
      int at = std::clamp(v->iItem, 0, count);
      s->items.insert(s->items.begin() + at, item);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_SETITEM: {
      // The image, the data and the state of an item; its text through LVM_SETITEMTEXT.
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      if (!v || !valid(static_cast<WPARAM>(v->iItem))) return FALSE;
      ListItem& item = s->items[static_cast<std::size_t>(v->iItem)];
      if (v->mask & LVIF_IMAGE) item.image = v->iImage;
      if (v->mask & LVIF_PARAM) item.data = v->lParam;
      if (v->mask & LVIF_STATE) SetState(hwnd, *s, v->iItem, v->state, v->stateMask);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SETITEMTEXT: {
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      if (!v || !valid(wparam) || v->iSubItem < 0) return FALSE;
      ListItem& item = s->items[wparam];
      // Grows the texts up to the asked column and leaves those between empty: setting column 3 on
      // an item with one text makes four, with 1 and 2 blank.
      if (static_cast<std::size_t>(v->iSubItem) >= item.texts.size()) item.texts.resize(static_cast<std::size_t>(v->iSubItem) + 1);
      item.texts[static_cast<std::size_t>(v->iSubItem)] =
          v->pszText && v->pszText != LPSTR_TEXTCALLBACK ? std::string(v->pszText) : std::string();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEM: {
      auto* v = reinterpret_cast<LVITEM*>(lparam);
      if (!v || !valid(static_cast<WPARAM>(v->iItem))) return FALSE;
      const ListItem& item = s->items[static_cast<std::size_t>(v->iItem)];
      if (v->mask & LVIF_IMAGE) v->iImage = item.image;
      if (v->mask & LVIF_PARAM) v->lParam = item.data;
      if (v->mask & LVIF_STATE) v->state = item.state & v->stateMask;
      return TRUE;
    }
    case LVM_DELETEITEM:
      if (!valid(wparam)) return FALSE;
      s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(wparam));
      ScrollTo(hwnd, *s, s->top);  // fewer rows may leave the view past the end
      // Needed besides ScrollTo, which repaints only when the top index changes.
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_DELETEALLITEMS:
      s->items.clear();
      s->top = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETITEMCOUNT:
      return count;
    case LVM_SETITEMCOUNT:
      s->items.reserve(static_cast<std::size_t>(wparam));  // room only
      return TRUE;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s->items.begin(), s->items.end(),
                           [](const ListItem& item) { return (item.state & LVIS_SELECTED) != 0; });
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lparam);
      if (!compare) return FALSE;
      // Whole items move, so selection, focus, image and texts travel with their row, and rows
      // that compare equal keep their order. The caller's function sees just the data values and
      // must order them consistently, as std::stable_sort requires.
      std::stable_sort(s->items.begin(), s->items.end(), [&](const ListItem& a, const ListItem& b) {
        return compare(a.data, b.data, static_cast<LPARAM>(wparam)) < 0;
      });
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_REDRAWITEMS:
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_SETITEMSTATE: {
      auto* v = reinterpret_cast<const LVITEM*>(lparam);
      // An index of -1 passes this test on purpose of SetState, which takes a negative index as
      // all items.
      if (!v || (static_cast<int>(wparam) >= count)) return FALSE;
      SetState(hwnd, *s, static_cast<int>(wparam), v->state, v->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return valid(wparam) ? static_cast<LRESULT>(s->items[wparam].state & lparam) : 0;
    case LVM_GETNEXTITEM: {
      int start = static_cast<int>(wparam);
      // The search begins after the given row, so -1 starts at row 0 and passing each result back
      // walks all matches.
      for (int i = start + 1; i < count; ++i) {
        UINT want = static_cast<UINT>(lparam) & (LVNI_SELECTED | LVNI_FOCUSED);
        UINT have = (s->items[static_cast<std::size_t>(i)].state & LVIS_SELECTED ? LVNI_SELECTED : 0) |
                    (s->items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED ? LVNI_FOCUSED : 0);
        // All requested bits must be present; with LVNI_ALL there are none, so the next row
        // matches whatever its state.
        if ((have & want) == want) return i;
      }
      return -1;
    }
    case LVM_FINDITEM: {
      auto* f = reinterpret_cast<const LVFINDINFO*>(lparam);
      if (!f) return -1;
      for (int i = static_cast<int>(wparam) + 1; i < count; ++i) {
        // Matches on the data value; a search without LVFI_PARAM finds nothing and returns -1.
        if ((f->flags & LVFI_PARAM) && s->items[static_cast<std::size_t>(i)].data == f->lParam) return i;
      }
      return -1;
    }
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      if (!r || !valid(wparam)) return FALSE;
      *r = MeasureList(hwnd, *s).RowRect(*s, static_cast<int>(wparam));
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
    case LVM_SETIMAGELIST: {
      // Any type other than LVSIL_SMALL uses the normal slot. The previous handle is returned, and
      // a new small list can change the row height at the next measuring.
      HIMAGELIST& slot = wparam == LVSIL_SMALL ? s->small_images : s->normal_images;
      HIMAGELIST old = slot;
      slot = HIMAGELIST::FromValue(static_cast<std::uint32_t>(lparam));
      return old.Value();
    }
    case LVM_GETIMAGELIST:
      return (wparam == LVSIL_SMALL ? s->small_images : s->normal_images).Value();
    case LVM_ENSUREVISIBLE:
      if (!valid(wparam)) return FALSE;
      EnsureVisible(hwnd, *s, static_cast<int>(wparam));
      return TRUE;
    case LVM_GETTOPINDEX:
      return s->top;
    case LVM_GETCOUNTPERPAGE:
      return MeasureList(hwnd, *s).per_page;
    case LVM_SCROLL: {
      // The vertical amount is in pixels, taken as whole rows.
      int rows = static_cast<int>(lparam) / std::max(1, MeasureList(hwnd, *s).row);
      ScrollTo(hwnd, *s, s->top + rows);
      return TRUE;
    }
    case WM_VSCROLL:
      OnVScroll(hwnd, *s, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
      return 0;
    case WM_MOUSEWHEEL:
      // Three rows a notch.
      ScrollTo(hwnd, *s, s->top - 3 * static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA);
      return 0;
    case WM_MOUSEMOVE:
      // Moves count only after a press on the thumb and while the left button is still down.
      if (s->drag_offset >= 0 && (wparam & MK_LBUTTON)) {
        DragThumb(hwnd, *s, POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      }
      return 0;
    case WM_LBUTTONUP:
      s->drag_offset = -1;
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // Tested before the header, because the bar also covers the strip at the header's right end.
      if (PressScrollBar(hwnd, *s, p)) return 0;
      if (p.y < MeasureList(hwnd, *s).header) {
        int x = 0;
        for (std::size_t c = 0; c < s->columns.size(); ++c) {
          // The columns are laid side by side from x 0: with widths 100 and 50, a press at x 120
          // reports column 1. No item is involved, so the item index is -1.
          if (p.x >= x && p.x < x + s->columns[c].width) Notify(hwnd, LVN_COLUMNCLICK, -1, static_cast<int>(c), p);
          x += s->columns[c].width;
        }
        return 0;
      }
      int index = HitItem(hwnd, *s, p, true);
      if (index >= 0) ClickRow(hwnd, *s, index, wparam);
      // Sent for presses beside or below the rows too, with index -1, and after ClickRow so that
      // the parent sees the new selection.
      Notify(hwnd, NM_CLICK, index, 0, p);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // The second press of a double click selects as a press does and
      // tells the parent of the double click.
      SetFocus(hwnd);
      POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      // A quick second press on the scroll bar arrives as a double click, so it has to scroll here
      // as well; on the header it does nothing.
      if (PressScrollBar(hwnd, *s, p) || p.y < MeasureList(hwnd, *s).header) return 0;
      int index = HitItem(hwnd, *s, p, true);
      if (index >= 0) ClickRow(hwnd, *s, index, wparam);
      Notify(hwnd, NM_DBLCLK, index, 0, p);
      return 0;
    }
    case WM_KEYDOWN:
      MoveFocus(hwnd, *s, wparam);
      return 0;
    case WM_CHAR: {
      // Incremental search over the texts the list holds itself.
      char typed = static_cast<char>(lumaro::LowerChar(static_cast<char>(wparam)));
      for (int i = 0; i < count; ++i) {
        const ListItem& item = s->items[static_cast<std::size_t>(i)];
        // Items whose text comes from the parent are passed over, as are empty ones, whose first
        // character must not be compared. Both sides are lowered, so case does not matter.
        if (!item.callback && !item.texts.empty() && !item.texts[0].empty() && lumaro::LowerChar(item.texts[0][0]) == typed) {
          // Selects the first match from the top of the list, alone, and then scrolls to it.
          ClickRow(hwnd, *s, i, 0);
          EnsureVisible(hwnd, *s, i);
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
