// The "ListBox" class: rows of one line from the top index, a vertical
// scroll bar inside the client area once they do not fit, and the selection
// rules of its three styles.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/list_box.h"
#include "platform/dialog/scroll_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

// Runs a list box window on a state record that ListBoxProc fetches for each message. Common
// control messages are answered first, the LB_ range goes to ListBoxMessage, and paint, mouse, key
// and focus messages are handled in place. Clicks and keys both end in Choose, which changes the
// selection, scrolls the row into view, asks for a repaint and then notifies the parent. The LB_
// messages work on the same rows, caret and top index but send no notification. Painting reads
// that shared state back, so a change shows once the window is invalidated.
constexpr int kDefaultTabDialogUnits = 32;

struct ListBoxItem {
  std::string text;
  LPARAM data = 0;
  // Used by the multiple and extended styles; in a single-selection box the selected row is the
  // caret and this flag is not read.
  bool selected = false;
};

struct ListBoxState {
  HFONT font;
  std::vector<ListBoxItem> items;
  int caret = -1;   // the focus row (the selection of a single-selection box)
  int anchor = -1;  // where Shift extends from
  // The first row drawn. Row i starts at (i - top) * RowHeight, and painting, RowAt and
  // LB_GETITEMRECT all depend on that same formula.
  int top = 0;
  bool focused = false;
  std::vector<int> tabs;  // dialog units; empty: every 32
};

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
// True for the two styles whose rows carry their own selected flag. When false, the caret alone
// says what is selected.
bool Multiple(HWND hwnd) { return (StyleOf(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

void Notify(HWND hwnd, WORD code) {
  if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, code);
}

// Falls back to 13 when the font reports no height, so the result is always positive; PerPage and
// RowAt divide by it.
int RowHeight(const ListBoxState& s) {
  int h = ControlFontMetrics(s.font).tmHeight;
  return h > 0 ? h : 13;
}

// Counts whole rows only, but at least one so that paging still works in a very low box. A client
// height of 100 with rows of 13 gives 7; the eighth row is drawn cut off and does not count.
int PerPage(HWND hwnd, const ListBoxState& s) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom) / RowHeight(s));
}

// Scrolls by the least that shows the row. With 7 rows a page and top at 0, row 9 sets top to 9 -
// 7 + 1 = 3, so rows 3 to 9 show. A row of -1, meaning no caret, leaves the view alone.
void KeepShown(HWND hwnd, ListBoxState& s, int row) {
  int page = PerPage(hwnd, s);
  if (row < 0) return;
  if (row < s.top) s.top = row;
  if (row >= s.top + page) s.top = row - page + 1;
}

// Tab stops in pixels for the box's font.
std::vector<int> TabPixels(const ListBoxState& s) {
  // The average width is held at 1 or more so that a font without metrics does not put the default
  // stop at zero.
  int average = std::max<int>(ControlFontMetrics(s.font).tmAveCharWidth, 1);
  std::vector<int> out;
  if (s.tabs.empty()) {
    // A horizontal dialog unit is a quarter of the average character width: 32 units at an average
    // of 6 give 48 pixels. A single entry makes TabbedTextOutA repeat that distance across the
    // row.
    out.push_back(kDefaultTabDialogUnits * average / 4);
  } else {
    for (int t : s.tabs) out.push_back(t * average / 4);
  }
  return out;
}

void Paint(HWND hwnd, ListBoxState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  bool enabled = IsWindowEnabled(hwnd);
  // The default colours go in before the parent is asked, so they stay in force when its
  // WM_CTLCOLORLISTBOX handler sets none.
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HWND parent = GetParent(hwnd);
  auto brush = parent ? HBRUSH::FromValue(static_cast<std::uint32_t>(
                            SendMessage(parent, WM_CTLCOLORLISTBOX, dc.Value(), hwnd.Value())))
                      : HBRUSH();
  FillRect(dc, &client, brush ? brush : SysBrush(COLOR_WINDOW));
  // Read back after the parent's answer, since its handler may have set another text colour on the
  // DC. Unselected rows use this colour.
  COLORREF text_colour = GetTextColor(dc);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  // Keeps the text from painting its own background over the highlight bar or the parent's brush.
  SetBkMode(dc, TRANSPARENT);
  int height = RowHeight(s);
  int count = static_cast<int>(s.items.size());
  bool scrolls = count > PerPage(hwnd, s);
  // Rows stop at the left edge of the scroll bar, so neither the highlight nor the focus rectangle
  // runs under it.
  int right = scrolls ? client.right - GetSystemMetrics(SM_CXVSCROLL) : client.right;
  std::vector<int> tabs = TabPixels(s);
  bool tabbed = (StyleOf(hwnd) & LBS_USETABSTOPS) != 0;
  for (int i = s.top; i < count; ++i) {
    RECT row{0, (i - s.top) * height, right, (i - s.top + 1) * height};
    // Stops at the first row that begins below the client area, so a partly visible last row is
    // still drawn.
    if (row.top >= client.bottom) break;
    const ListBoxItem& item = s.items[static_cast<std::size_t>(i)];
    bool selected = Multiple(hwnd) ? item.selected : i == s.caret;
    if (selected) FillRect(dc, &row, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_colour);
    if (tabbed) {
      TabbedTextOutA(dc, 2, row.top, item.text.c_str(), static_cast<int>(item.text.size()),
                     static_cast<int>(tabs.size()), tabs.data(), 2);
    } else {
      TextOutA(dc, 2, row.top, item.text.c_str(), static_cast<int>(item.text.size()));
    }
    if (s.focused && i == s.caret) DrawFocusRect(dc, &row);
  }
  if (scrolls) {
    VerticalScrollBar bar(RECT{right, 0, client.right, client.bottom}, s.top, PerPage(hwnd, s), count);
    bar.Draw(dc);
  }
  // The old font goes back before EndPaint, because a DC should not be released with the control's
  // font still selected in it.
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// An add takes the sorted place in a sorted list; an insert keeps its
// index, as Windows' LB_INSERTSTRING does.
int Insert(HWND hwnd, ListBoxState& s, int index, const char* text, bool add) {
  ListBoxItem item{text ? text : "", 0, false};
  // An index outside the list, such as the -1 that LB_ADDSTRING passes, means the end.
  if (index < 0 || index > static_cast<int>(s.items.size())) index = static_cast<int>(s.items.size());
  if (add && (StyleOf(hwnd) & LBS_SORT)) {
    index = 0;
    // The scan passes equal texts as well, so duplicates keep the order in which they were added:
    // adding "b" to "a", "B", "c" gives index 2. It relies on the rows already being in
    // CompareNoCase order.
    while (index < static_cast<int>(s.items.size()) &&
           CompareNoCase(s.items[static_cast<std::size_t>(index)].text.c_str(), item.text.c_str()) <= 0)
      ++index;
  }
  s.items.insert(s.items.begin() + index, std::move(item));
  // Keeps the caret and the anchor on the rows they were on, now one further down. A value of -1
  // is below every index and stays as it is.
  if (s.caret >= index) ++s.caret;
  if (s.anchor >= index) ++s.anchor;
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// Leaves just this row selected; a row of -1 matches none and so clears the whole selection.
void SelectOnly(ListBoxState& s, int row) {
  for (std::size_t i = 0; i < s.items.size(); ++i) s.items[i].selected = static_cast<int>(i) == row;
}

// A press on a row, or an arrow's move to it, with the keys held.
void Choose(HWND hwnd, ListBoxState& s, int row, bool shift, bool ctrl, bool toggle) {
  // Rejects the -1 that RowAt gives for a press below the last row, so such a press neither
  // changes the selection nor notifies.
  if (row < 0 || row >= static_cast<int>(s.items.size())) return;
  DWORD style = StyleOf(hwnd);
  if (style & LBS_EXTENDEDSEL) {
    // The anchor stays where it is during a Shift range, so the next one grows from the same end:
    // with anchor 3, row 6 selects 3 to 6 and row 1 then selects 1 to 3. Ctrl held as well keeps
    // the rows selected before. Without an anchor, Shift is ignored and the branches below set
    // one.
    if (shift && s.anchor >= 0) {
      if (!ctrl) SelectOnly(s, -1);
      for (int i = std::min(s.anchor, row); i <= std::max(s.anchor, row); ++i)
        s.items[static_cast<std::size_t>(i)].selected = true;
    } else if (ctrl) {
      s.items[static_cast<std::size_t>(row)].selected = !s.items[static_cast<std::size_t>(row)].selected;
      s.anchor = row;
    } else {
      SelectOnly(s, row);
      s.anchor = row;
    }
  } else if (style & LBS_MULTIPLESEL) {
    // In this style a click or the space bar flips the row, while an arrow key passes toggle as
    // false and moves just the caret.
    if (toggle) s.items[static_cast<std::size_t>(row)].selected = !s.items[static_cast<std::size_t>(row)].selected;
  }
  // In a single-selection box this assignment is the selection itself.
  s.caret = row;
  KeepShown(hwnd, s, row);
  InvalidateRect(hwnd, nullptr, TRUE);
  // Sent last, so a parent that queries the box from its handler finds the new selection and top
  // index.
  Notify(hwnd, LBN_SELCHANGE);
}

int RowAt(HWND hwnd, const ListBoxState& s, LPARAM lparam) {
  // The word is taken as signed, since mouse coordinates can be negative.
  int y = static_cast<SHORT>(HIWORD(lparam));
  int row = s.top + y / RowHeight(s);
  (void)hwnd;
  return row < static_cast<int>(s.items.size()) ? row : -1;
}

LRESULT ListBoxMessage(HWND hwnd, ListBoxState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  int count = static_cast<int>(s.items.size());
  // The cast to int turns a WPARAM of -1 into a negative number, so the usual "no row" value fails
  // the test.
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (msg) {
    case LB_ADDSTRING: return Insert(hwnd, s, -1, reinterpret_cast<const char*>(lparam), true);
    case LB_INSERTSTRING:
      return Insert(hwnd, s, static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), false);
    case LB_DELETESTRING:
      if (!valid(wparam)) return LB_ERR;
      s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(wparam));
      // The caret follows its row up by one, or becomes -1 when its own row goes, which leaves a
      // single-selection box without a selection.
      if (s.caret == static_cast<int>(wparam)) s.caret = -1;
      else if (s.caret > static_cast<int>(wparam)) --s.caret;
      InvalidateRect(hwnd, nullptr, TRUE);
      // Asks the vector again, because count was taken before the erase.
      return static_cast<LRESULT>(s.items.size());
    case LB_RESETCONTENT:
      s.items.clear();
      s.caret = s.anchor = -1;
      s.top = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return count;
    case LB_GETTEXT:
      if (!valid(wparam)) return LB_ERR;
      // The copy includes the terminating null and no buffer size is passed, so the caller needs
      // room for the LB_GETTEXTLEN result plus one. A null buffer just yields the length.
      if (lparam) std::memcpy(reinterpret_cast<char*>(lparam), s.items[wparam].text.c_str(), s.items[wparam].text.size() + 1);
      return static_cast<LRESULT>(s.items[wparam].text.size());
    case LB_GETTEXTLEN: return valid(wparam) ? static_cast<LRESULT>(s.items[wparam].text.size()) : LB_ERR;
    case LB_GETITEMDATA: return valid(wparam) ? s.items[wparam].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid(wparam)) return LB_ERR;
      s.items[wparam].data = lparam;
      return TRUE;
    case LB_FINDSTRINGEXACT: {
      auto* text = reinterpret_cast<const char*>(lparam);
      if (!text || count == 0) return LB_ERR;
      int start = static_cast<int>(wparam);
      for (int i = 0; i < count; ++i) {
        // Starts on the row after start and wraps, testing start itself last: with 5 rows and
        // start 2 the order is 3, 4, 0, 1, 2. A start of -1 searches from row 0.
        int at = (start + 1 + i + count) % count;
        if (CompareNoCase(s.items[static_cast<std::size_t>(at)].text.c_str(), text) == 0) return at;
      }
      return LB_ERR;
    }
    case LB_SETSEL: {
      if (!Multiple(hwnd)) return LB_ERR;
      int row = static_cast<int>(lparam);
      // A row of -1 sets or clears all rows at once and leaves the caret in place; a single row
      // also takes the caret.
      if (row == -1) {
        for (auto& item : s.items) item.selected = wparam != 0;
      } else if (valid(static_cast<WPARAM>(row))) {
        s.items[static_cast<std::size_t>(row)].selected = wparam != 0;
        s.caret = row;
      } else {
        return LB_ERR;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL:
      if (!valid(wparam)) return LB_ERR;
      return Multiple(hwnd) ? (s.items[wparam].selected ? 1 : 0) : (static_cast<int>(wparam) == s.caret ? 1 : 0);
    case LB_GETSELCOUNT:
      if (!Multiple(hwnd)) return LB_ERR;
      return std::count_if(s.items.begin(), s.items.end(), [](const ListBoxItem& i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!Multiple(hwnd)) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lparam);
      int n = 0;
      // Writes row numbers in ascending order, no more than the wparam entries the caller has room
      // for, and returns how many were written; a null array gives 0.
      for (int i = 0; i < count && n < static_cast<int>(wparam) && out; ++i)
        if (s.items[static_cast<std::size_t>(i)].selected) out[n++] = i;
      return n;
    }
    case LB_SETCURSEL:
      if (Multiple(hwnd)) return LB_ERR;
      // An invalid index such as -1 clears the selection, and the message then returns LB_ERR even
      // though the clearing worked.
      s.caret = valid(wparam) ? static_cast<int>(wparam) : -1;
      KeepShown(hwnd, s, s.caret);
      InvalidateRect(hwnd, nullptr, TRUE);
      return s.caret >= 0 ? s.caret : LB_ERR;
    case LB_GETCURSEL:
      if (Multiple(hwnd)) return s.caret;
      return s.caret >= 0 ? s.caret : LB_ERR;
    case LB_SETTOPINDEX:
      if (!valid(wparam) && count > 0) return LB_ERR;
      s.top = static_cast<int>(wparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETTOPINDEX: return s.top;
    case LB_GETITEMHEIGHT: return RowHeight(s);
    case LB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lparam);
      if (!valid(wparam) || !out) return LB_ERR;
      RECT r{};
      GetClientRect(hwnd, &r);
      int top = (static_cast<int>(wparam) - s.top) * RowHeight(s);
      *out = RECT{0, top, r.right, top + RowHeight(s)};
      return 0;
    }
    case LB_SETTABSTOPS: {
      if (!(StyleOf(hwnd) & LBS_USETABSTOPS)) return FALSE;
      auto* stops = reinterpret_cast<const int*>(lparam);
      // The old stops go first, so a count of 0 brings back the default spacing.
      s.tabs.clear();
      for (WPARAM i = 0; i < wparam && stops; ++i) s.tabs.push_back(stops[i]);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void OnKey(HWND hwnd, ListBoxState& s, WPARAM key) {
  int last = static_cast<int>(s.items.size()) - 1;
  if (last < 0) return;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // Without a caret, counting starts at row 0, and both Up and Down land on row 0 rather than step
  // past it.
  int from = std::max(s.caret, 0);
  switch (key) {
    case VK_UP: return Choose(hwnd, s, std::max(from - (s.caret < 0 ? 0 : 1), 0), shift, false, false);
    case VK_DOWN: return Choose(hwnd, s, std::min(s.caret < 0 ? 0 : from + 1, last), shift, false, false);
    case VK_HOME: return Choose(hwnd, s, 0, shift, false, false);
    case VK_END: return Choose(hwnd, s, last, shift, false, false);
    case VK_SPACE:
      if (StyleOf(hwnd) & LBS_MULTIPLESEL) return Choose(hwnd, s, from, false, false, true);
      // Space alone selects just the caret row; with Ctrl it flips that row and keeps the others.
      if (StyleOf(hwnd) & LBS_EXTENDEDSEL) return Choose(hwnd, s, from, false, ctrl, false);
      return;
    default: return;
  }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ListBoxState* s = ControlState<ListBoxState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  // Relies on the handled LB_ messages lying between these two numbers; one outside them would
  // never reach ListBoxMessage.
  if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return ListBoxMessage(hwnd, *s, msg, wparam, lparam);
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    // Asks the dialog to leave arrows and characters to the list instead of using them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      int row = RowAt(hwnd, *s, lparam);
      // The toggle argument matters in the LBS_MULTIPLESEL style alone, where a plain click flips
      // the row.
      Choose(hwnd, *s, row, (wparam & MK_SHIFT) != 0, (wparam & MK_CONTROL) != 0, true);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (RowAt(hwnd, *s, lparam) >= 0) Notify(hwnd, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, *s, wparam);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      Notify(hwnd, LBN_KILLFOCUS);
      return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ListBoxWindowProc() { return ListBoxProc; }

}  // namespace lumaro::dialog
