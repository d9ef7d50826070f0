// The "ComboBox" class in one window: the selection field on top and, while
// dropped (always, for CBS_SIMPLE), the list below it inside the same
// window, which grows to the dropped height and shrinks back. A dialog
// template's height is the dropped height, as on Windows; the window keeps
// the field's height while the list is up. The field of a drop-down or
// simple box is an "Edit" child (ID 1001), as Windows makes it: a subclass
// of it sees its keys, and its changes come out as CBN_EDITUPDATE and
// CBN_EDITCHANGE.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog/combo_box.h"
#include "platform/dialog/control_common.h"
#include "platform/kernel/codepage.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

// Keeps a ComboState for each box and works it from ComboProc, which hands the CB_ messages to
// ComboMessage and treats mouse, keys, focus and size itself. Whatever the source, choosing an
// item goes through Select, which keeps the window text and the field in step, and opening or
// closing goes through Drop, which resizes the window. Both cause further messages to arrive while
// they run, so the flags syncing and resizing tell the box's own changes from outside ones.
// Owner-drawn boxes ask their parent for heights, order and painting by synchronous messages.
constexpr int kButtonWidth = 16;
constexpr int kKeyF4 = 0x73;  // drops or closes the list

// One row of the list. A box that keeps texts fills text when the item is added and leaves data at
// 0 until CB_SETITEMDATA; one that doesn't puts the added value straight into data.
struct ComboItem {
  std::string text;
  LPARAM data = 0;
  int height = 0;  // an owner-drawn variable box's, from its parent
};

struct ComboState {
  HFONT font;
  std::vector<ComboItem> items;
  // The index into items, or -1 for none. Insert and CB_DELETESTRING shift it so that it stays on
  // the same item.
  int selected = -1;
  int top = 0;  // the first item shown in the list
  bool dropped = false;
  bool focused = false;
  // Up while Resize is changing the window, so that WM_SIZE doesn't take the new size for one
  // asked from outside.
  bool resizing = false;
  int field_height = 0;
  int dropped_height = 0;
  std::size_t limit = 0;  // 0: none
  int item_height = 0;    // an owner-drawn box's rows, 0: the font's
  HWND edit;              // the field's "Edit" child, when the box has one
  bool syncing = false;   // the box itself is setting the field's text
  int field_width = 0;    // the closed window's width
  int dropped_width = 0;  // CB_SETDROPPEDWIDTH's, 0: the box's
};

DWORD TypeOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & CBS_TYPEMASK; }
bool HasList(HWND hwnd) { return TypeOf(hwnd) == CBS_DROPDOWNLIST; }
// A style without type bits counts as simple too, but HasEdit refuses it. Such a box has no "Edit"
// child: PaintCombo draws its text and OnChar edits it.
bool IsSimple(HWND hwnd) { return TypeOf(hwnd) == CBS_SIMPLE || TypeOf(hwnd) == 0; }
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
bool OwnerDrawn(HWND hwnd) { return (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
bool KeepsTexts(HWND hwnd) { return !OwnerDrawn(hwnd) || (StyleOf(hwnd) & CBS_HASSTRINGS); }
bool HasEdit(HWND hwnd) { return TypeOf(hwnd) == CBS_DROPDOWN || TypeOf(hwnd) == CBS_SIMPLE; }

// The parent's height for an item (-1: the field); 0 when it gives none.
int MeasureItem(HWND hwnd, int item, LPARAM data) {
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  // The height starts at 0, so a parent that leaves the message unanswered gives 0 and the callers
  // fall back on the font's height.
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_COMBOBOX;
  m.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  m.itemID = static_cast<UINT>(item);
  m.itemData = static_cast<ULONG_PTR>(data);
  SendMessage(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  return static_cast<int>(m.itemHeight);
}

// By the time this is sent the item is out of the list, so callers pass the data they copied
// beforehand.
void SendDeleteItem(HWND hwnd, int item, LPARAM data) {
  HWND parent = GetParent(hwnd);
  if (!parent || !OwnerDrawn(hwnd)) return;
  DELETEITEMSTRUCT d{};
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  d.itemID = static_cast<UINT>(item);
  d.hwndItem = hwnd;
  d.itemData = static_cast<ULONG_PTR>(data);
  SendMessage(parent, WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

// The parent's order of a new item (data `data`, at -1) against item `index`.
int CompareWithItem(HWND hwnd, const ComboState& s, int index, LPARAM data) {
  HWND parent = GetParent(hwnd);
  // Without a parent the new item counts as not before the existing one, which makes Insert walk
  // to the end and append it.
  if (!parent) return 1;
  COMPAREITEMSTRUCT c{};
  c.CtlType = ODT_COMBOBOX;
  c.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  c.hwndItem = hwnd;
  c.itemID1 = static_cast<UINT>(-1);
  c.itemData1 = static_cast<ULONG_PTR>(data);
  c.itemID2 = static_cast<UINT>(index);
  c.itemData2 = static_cast<ULONG_PTR>(s.items[static_cast<std::size_t>(index)].data);
  return static_cast<int>(SendMessage(parent, WM_COMPAREITEM, c.CtlID, reinterpret_cast<LPARAM>(&c)));
}

void DrawOwnerItem(HWND hwnd, HDC dc, const RECT& rect, int item, LPARAM data, UINT state) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  d.itemID = static_cast<UINT>(item);
  d.itemAction = ODA_DRAWENTIRE;
  d.itemState = state;
  d.hwndItem = hwnd;
  d.hDC = dc;
  d.rcItem = rect;
  d.itemData = static_cast<ULONG_PTR>(data);
  SendMessage(parent, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

int LineHeight(HFONT font) { return FontLineHeight(font); }

// The window's height, and its width: the dropped width while the list is
// down, the box's own otherwise.
void Resize(HWND hwnd, ComboState& s, int height) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // The width is taken from the window when it was not known at creation, before any dropped width
  // is applied.
  if (s.field_width == 0) s.field_width = r.right - r.left;
  // With a field of 100 and a dropped width of 160 the window is 160 wide while the list is down
  // and 100 again once closed. A dropped width below the field's has no effect.
  int width = s.dropped && height > s.field_height ? std::max(s.field_width, s.dropped_width) : s.field_width;
  if (r.bottom - r.top == height && r.right - r.left == width) return;
  // SetWindowPos sends WM_SIZE before it returns, so the flag has to be up around the call.
  s.resizing = true;
  SetWindowPos(hwnd, HWND(), 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  s.resizing = false;
}

// The field's child: inside the field's edge, left of the button.
void PlaceEdit(HWND hwnd, const ComboState& s) {
  if (!s.edit) return;
  // A drop-down box 100 wide gives right = 100 - 18 = 82 and a child 80 wide from x 2, ending
  // where the arrow button begins. The upper bounds of 0 keep a very small box from asking for a
  // negative size.
  int right = s.field_width - (IsSimple(hwnd) ? 2 : kButtonWidth + 2);
  MoveWindow(s.edit, 2, 2, std::max(0, right - 2), std::max(0, s.field_height - 4), TRUE);
}

// The field's text set by the box, without the edit notifications.
void SetFieldText(ComboState& s, const char* text) {
  if (!s.edit) return;
  // The child reports the change while SetWindowText runs. OnFieldCommand still copies the text to
  // the box then, but the parent hears nothing of it.
  s.syncing = true;
  SetWindowText(s.edit, text);
  s.syncing = false;
}

// The item's own measured height comes first, then the height common to the box's rows, then the
// font's line plus 2. An index outside the list, such as -1, gives the height of an ordinary row.
int ItemHeight(const ComboState& s, int index) {
  if (index >= 0 && index < static_cast<int>(s.items.size()) && s.items[static_cast<std::size_t>(index)].height > 0)
    return s.items[static_cast<std::size_t>(index)].height;
  return s.item_height > 0 ? s.item_height : LineHeight(s.font) + 2;
}

// Counts the whole rows that fit from top on, the 2 being the list's frame above and below. With a
// dropped height of 120, a field of 24 and rows of 16 the room is 94, which holds 5 rows. The
// answer is at least 1, so that KeepSelectedShown can scroll even in a list too low for a row.
int VisibleItems(const ComboState& s) {
  int room = s.dropped_height - s.field_height - 2, shown = 0;
  for (int i = s.top; i < static_cast<int>(s.items.size()) && room >= ItemHeight(s, i); ++i, ++shown)
    room -= ItemHeight(s, i);
  return std::max(1, shown > 0 ? shown : room / ItemHeight(s, -1));
}

// Scrolls no further than needed: with 5 rows shown from top 0, choosing item 7 makes top 3, so
// that 7 is the last row. An item above the top becomes the first row.
void KeepSelectedShown(ComboState& s) {
  int shown = VisibleItems(s);
  if (s.selected < 0) return;
  if (s.selected < s.top) s.top = s.selected;
  if (s.selected >= s.top + shown) s.top = s.selected - shown + 1;
}

// The field shows the chosen item's text; the window text follows it.
void Select(HWND hwnd, ComboState& s, int index, bool notify) {
  // An index out of range means no selection, which is how CB_SETCURSEL with -1 clears the box.
  if (index < -1 || index >= static_cast<int>(s.items.size())) index = -1;
  bool changed = index != s.selected;
  s.selected = index;
  KeepSelectedShown(s);
  const char* text = index >= 0 ? s.items[static_cast<std::size_t>(index)].text.c_str() : "";
  // The text goes to DefWindowProc directly. SetWindowText would come back as WM_SETTEXT, which
  // for a drop-down list calls Select again without end.
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  if (s.edit && (changed || index >= 0)) {
    SetFieldText(s, text);
    if (s.focused) SendMessage(s.edit, EM_SETSEL, 0, -1);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  // Mouse and keyboard pass notify as true, the CB_ messages and WM_SETTEXT pass false, so the
  // parent hears of choices made by a person and not of its own. Choosing the same item again
  // sends nothing.
  if (notify && changed) NotifyParent(hwnd, CBN_SELCHANGE);
}

// Does nothing for a simple box or when the list is already as asked, so callers may close without
// checking, as Enter and the loss of focus do. close_code tells the parent how the list closed and
// goes out before CBN_CLOSEUP.
void Drop(HWND hwnd, ComboState& s, bool down, WORD close_code = CBN_SELENDOK) {
  if (IsSimple(hwnd) || down == s.dropped) return;
  // Sent before anything changes, so a parent that fills the list in answer to it has its items
  // counted when the selection is scrolled into view below.
  if (down) NotifyParent(hwnd, CBN_DROPDOWN);
  // This comes before Resize, which looks at it to choose between the field's width and the
  // dropped width.
  s.dropped = down;
  KeepSelectedShown(s);
  Resize(hwnd, s, down ? s.dropped_height : s.field_height);
  InvalidateRect(hwnd, nullptr, TRUE);
  if (!down) {
    NotifyParent(hwnd, close_code);
    NotifyParent(hwnd, CBN_CLOSEUP);
  }
}

int Find(const ComboState& s, int start, const char* text, bool exact) {
  if (!text) return static_cast<int>(CB_ERR);
  int n = static_cast<int>(s.items.size());
  std::size_t length = std::strlen(text);
  for (int i = 0; i < n; ++i) {
    // With 5 items and start 2 the order is 3, 4, 0, 1, 2, the start item being tried last; start
    // -1 begins at item 0. An empty list never gets here, so n is not 0.
    int at = (start + 1 + i + n) % n;  // after `start`, wrapping round
    const std::string& item = s.items[static_cast<std::size_t>(at)].text;
    if (exact ? CompareNoCase(item.c_str(), text) == 0
              : item.size() >= length && CompareNoCase(item.substr(0, length).c_str(), text) == 0)
      return at;
  }
  return static_cast<int>(CB_ERR);
}

int Insert(HWND hwnd, ComboState& s, int index, LPARAM lparam) {
  ComboItem item;
  if (KeepsTexts(hwnd)) {
    auto* text = reinterpret_cast<const char*>(lparam);
    item.text = text ? text : "";
  } else {
    item.data = lparam;
  }
  if (index < 0 || index > static_cast<int>(s.items.size())) index = static_cast<int>(s.items.size());
  // Equal texts don't stop the walk, so a new item lands after those it ties with: "B" put into
  // "A", "b", "C" gets index 2. The comparison by the parent below treats ties the same way.
  if ((GetWindowLong(hwnd, GWL_STYLE) & CBS_SORT) && KeepsTexts(hwnd)) {
    index = 0;
    while (index < static_cast<int>(s.items.size()) &&
           CompareNoCase(s.items[static_cast<std::size_t>(index)].text.c_str(), item.text.c_str()) <= 0)
      ++index;
  } else if (GetWindowLong(hwnd, GWL_STYLE) & CBS_SORT) {
    index = 0;
    while (index < static_cast<int>(s.items.size()) && CompareWithItem(hwnd, s, index, item.data) >= 0) ++index;
  }
  // The parent is asked once the final index is known and before the item is in the list; the
  // answer is kept with the item and not asked for again.
  if (StyleOf(hwnd) & CBS_OWNERDRAWVARIABLE) item.height = MeasureItem(hwnd, index, item.data);
  s.items.insert(s.items.begin() + index, std::move(item));
  // Inserting at 1 with item 3 selected makes the selection 4, the same item as before. With no
  // selection, -1 is below any index and stays.
  if (s.selected >= index) ++s.selected;
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// Asks the window itself (so a subclass sees it first) for the brush and
// colours of a part.
HBRUSH PartBrush(HWND hwnd, HDC dc, UINT message) {
  // The system colours are set first, so that whoever answers the message can replace them. A zero
  // answer keeps them and gets the matching system brush.
  bool enabled = IsWindowEnabled(hwnd);
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  auto brush = HBRUSH::FromValue(static_cast<std::uint32_t>(SendMessage(hwnd, message, dc.Value(), hwnd.Value())));
  return brush ? brush : SysBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
}

void DrawArrowButton(HDC dc, const RECT& b, bool pushed) {
  FillRect(dc, &b, SysBrush(COLOR_BTNFACE));
  DrawEdge3D(dc, b, pushed);
  int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2 - 1;
  // Four lines one pixel high and 7, 5, 3 and 1 pixels wide make an arrow pointing down.
  for (int i = 0; i < 4; ++i) {
    RECT line{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
    FillRect(dc, &line, SysBrush(COLOR_BTNTEXT));
  }
}

void PaintCombo(HWND hwnd, ComboState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  // A window widened for the list keeps its field and button at the closed width; OnClick works
  // out the same limit to find the button.
  int field_right = s.field_width > 0 ? std::min(static_cast<int>(client.right), s.field_width) : client.right;
  RECT field{0, 0, field_right, std::min(static_cast<int>(client.bottom), s.field_height)};
  FillRect(dc, &field, PartBrush(hwnd, dc, WM_CTLCOLOREDIT));
  DrawEdge3D(dc, field, true);
  int line = LineHeight(s.font);
  RECT text{4, (field.bottom - line) / 2, field.right - (IsSimple(hwnd) ? 4 : kButtonWidth + 4), field.bottom};
  std::string shown = WindowTextOf(hwnd);
  // The field of a drop-down list is highlighted only while the list is up, since the open list
  // marks the chosen row itself.
  if (HasList(hwnd) && s.focused && !s.dropped) {
    RECT mark{2, 3, text.right + 1, field.bottom - 3};
    FillRect(dc, &mark, SysBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  SetBkMode(dc, TRANSPARENT);
  if (OwnerDrawn(hwnd) && HasList(hwnd)) {
    // The edge of 3 above and below matches the 6 that WM_CREATE adds to the measured height: a
    // field measured as 20 makes the box 26 high, and the parent draws in rows 3 to 23.
    RECT item{3, 3, text.right + 1, field.bottom - 3};
    LPARAM data = s.selected >= 0 ? s.items[static_cast<std::size_t>(s.selected)].data : 0;
    UINT state = ODS_COMBOBOXEDIT | (s.focused && !s.dropped ? ODS_SELECTED | ODS_FOCUS : 0);
    DrawOwnerItem(hwnd, dc, item, s.selected, data, state);
  } else if (!s.edit) {
    DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (!IsSimple(hwnd)) DrawArrowButton(dc, RECT{field.right - kButtonWidth - 2, 2, field.right - 2, field.bottom - 2}, s.dropped);
  if (s.dropped || IsSimple(hwnd)) {
    RECT list{0, field.bottom, client.right, client.bottom};
    FillRect(dc, &list, PartBrush(hwnd, dc, WM_CTLCOLORLISTBOX));
    // The list's text colour, as PartBrush left it, is kept because a selected row changes it in
    // the DC and the next row needs it back.
    COLORREF text_colour = GetTextColor(dc);
    FrameRect(dc, &list, SysBrush(COLOR_WINDOWFRAME));
    int y = list.top + 1;
    for (int i = s.top; i < static_cast<int>(s.items.size()); ++i) {
      RECT row{1, y, list.right - 1, y + ItemHeight(s, i)};
      y = row.bottom;
      // A row that would not fit whole above the frame is not drawn, and neither is any after it.
      if (row.bottom > list.bottom - 1) break;
      if (OwnerDrawn(hwnd)) {
        DrawOwnerItem(hwnd, dc, row, i, s.items[static_cast<std::size_t>(i)].data, i == s.selected ? ODS_SELECTED : 0);
        continue;
      }
      if (i == s.selected) {
        FillRect(dc, &row, SysBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      } else {
        SetTextColor(dc, text_colour);
      }
      RECT label{row.left + 2, row.top + 1, row.right - 2, row.bottom};
      const std::string& item = s.items[static_cast<std::size_t>(i)].text;
      DrawText(dc, item.c_str(), static_cast<int>(item.size()), &label, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  // The old font goes back before EndPaint gives up the DC.
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void OnClick(HWND hwnd, ComboState& s, POINT p) {
  SetFocus(s.edit ? s.edit : hwnd);
  if (p.y >= s.field_height && (s.dropped || IsSimple(hwnd))) {
    // Walks the rows from the same start as PaintCombo, one pixel below the field. With a field of
    // 24, rows of 16 and top 3, a click at y 60 passes the rows that start at 25 and 41 and falls
    // in the one at 57, item 5.
    int index = s.top, y = s.field_height + 1;
    while (index < static_cast<int>(s.items.size()) && p.y >= y + ItemHeight(s, index)) y += ItemHeight(s, index++);
    // A click below the last item selects nothing but still closes the list. Selecting comes
    // first, so the parent gets CBN_SELCHANGE before the closing notifications.
    if (index >= 0 && index < static_cast<int>(s.items.size())) Select(hwnd, s, index, true);
    Drop(hwnd, s, false);
    return;
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  int field_right = s.field_width > 0 ? std::min(static_cast<int>(client.right), s.field_width) : client.right;
  bool on_button = p.x >= field_right - kButtonWidth - 2 && p.x < field_right;
  // A drop-down list opens from a click anywhere on its field, a box with an editable field just
  // from its button.
  if (HasList(hwnd) || on_button) Drop(hwnd, s, !s.dropped);
}

void OnKey(HWND hwnd, ComboState& s, WPARAM key) {
  bool alt = GetKeyState(VK_MENU) < 0;
  int last = static_cast<int>(s.items.size()) - 1;
  switch (key) {
    case kKeyF4: return Drop(hwnd, s, !s.dropped);
    case VK_RETURN: return Drop(hwnd, s, false);
    case VK_ESCAPE: return Drop(hwnd, s, false, CBN_SELENDCANCEL);
    case VK_UP:
    case VK_DOWN:
      if (alt) return Drop(hwnd, s, !s.dropped);
      // An empty list has last -1, and std::clamp must not be given an upper bound below its lower
      // one.
      if (last < 0) return;
      // With nothing selected both arrows lead to item 0. At either end the index stays, and
      // Select then sends no CBN_SELCHANGE.
      return Select(hwnd, s, std::clamp(s.selected + (key == VK_DOWN ? 1 : -1), 0, last), true);
    case VK_HOME: return last >= 0 ? Select(hwnd, s, 0, true) : void();
    case VK_END: return last >= 0 ? Select(hwnd, s, last, true) : void();
    default: return;
  }
}

void OnChar(HWND hwnd, ComboState& s, char c) {
  if (HasList(hwnd)) {
    // The next item that starts with the letter.
    char prefix[2] = {c, '\0'};
    // The search starts after the selected item and wraps, so pressing the same letter again goes
    // round the items that begin with it.
    int found = Find(s, s.selected, prefix, false);
    if (found != CB_ERR) Select(hwnd, s, found, true);
    return;
  }
  // From here on the box has neither a list-only field nor an "Edit" child, so characters are
  // added to or removed from the end of the window text itself. Control characters other than
  // backspace are ignored.
  std::string text = WindowTextOf(hwnd);
  if (c == VK_BACK) {
    if (text.empty()) return;
    text.pop_back();
  } else if (static_cast<unsigned char>(c) >= ' ' && (s.limit == 0 || text.size() < s.limit)) {
    text += c;
  } else {
    return;
  }
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, CBN_EDITCHANGE);
}

// The items go from the last, each told to an owner-drawing parent.
void DeleteAllItems(HWND hwnd, ComboState& s) {
  std::vector<ComboItem> items;
  // The list is emptied before the parent is told, so a message it sends back while handling
  // WM_DELETEITEM finds no items that are going away.
  items.swap(s.items);
  for (std::size_t i = items.size(); i-- > 0;) SendDeleteItem(hwnd, static_cast<int>(i), items[i].data);
}

// Answers the length without the ending zero, while the copy includes it, so the buffer needs one
// byte more than CB_GETLBTEXTLEN says. The index is unsigned, so -1 fails the range test like any
// other too large value.
LRESULT CopyItemText(const ComboState& s, WPARAM index, LPARAM buffer) {
  if (index >= s.items.size()) return CB_ERR;
  const std::string& text = s.items[index].text;
  if (buffer) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT ComboMessage(HWND hwnd, ComboState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case CB_ADDSTRING: return Insert(hwnd, s, -1, lparam);
    case CB_INSERTSTRING: return Insert(hwnd, s, static_cast<int>(wparam), lparam);
    case CB_DELETESTRING: {
      if (wparam >= s.items.size()) return CB_ERR;
      int index = static_cast<int>(wparam);
      // The data is copied out because the erase below destroys the item before the parent is told
      // of it.
      LPARAM data = s.items[wparam].data;
      s.items.erase(s.items.begin() + index);
      SendDeleteItem(hwnd, index, data);
      if (s.selected == index) Select(hwnd, s, -1, false);
      else if (s.selected > index) --s.selected;
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(s.items.size());
    }
    case CB_RESETCONTENT:
      DeleteAllItems(hwnd, s);
      s.top = 0;
      Select(hwnd, s, -1, false);
      // Select leaves the child's text alone when nothing was selected before, so a typed text has
      // to be cleared here.
      SetFieldText(s, "");
      DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      return 0;
    case CB_GETCOUNT: return static_cast<LRESULT>(s.items.size());
    case CB_GETCURSEL: return s.selected;
    case CB_SETCURSEL:
      Select(hwnd, s, static_cast<int>(wparam), false);
      return s.selected >= 0 ? s.selected : CB_ERR;
    case CB_GETLBTEXT: return CopyItemText(s, wparam, lparam);
    case CB_GETLBTEXTLEN: return CopyItemText(s, wparam, 0);
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return Find(s, static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), msg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      int found = Find(s, static_cast<int>(wparam), reinterpret_cast<const char*>(lparam), false);
      if (found != CB_ERR) Select(hwnd, s, found, false);
      return found;
    }
    case CB_GETITEMDATA: return wparam < s.items.size() ? s.items[wparam].data : CB_ERR;
    case CB_SETITEMDATA:
      if (wparam >= s.items.size()) return CB_ERR;
      s.items[wparam].data = lparam;
      return 0;
    case CB_SHOWDROPDOWN:
      Drop(hwnd, s, wparam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      if (!r) return CB_ERR;
      GetWindowRect(hwnd, r);
      // The rectangle has the dropped height whether or not the list is down at the moment.
      r->bottom = r->top + std::max(s.dropped_height, s.field_height);
      return TRUE;
    }
    case CB_LIMITTEXT:
      s.limit = wparam;
      if (s.edit) SendMessage(s.edit, EM_LIMITTEXT, wparam, 0);
      return TRUE;
    case CB_GETEDITSEL: return s.edit ? SendMessage(s.edit, EM_GETSEL, wparam, lparam) : CB_ERR;
    case CB_SETEDITSEL: {
      if (!s.edit) return CB_ERR;
      // The casts to SHORT make 0xFFFF read as -1: as the start it removes the selection, as the
      // end it extends it to the end of the text.
      auto start = static_cast<SHORT>(LOWORD(lparam)), end = static_cast<SHORT>(HIWORD(lparam));
      if (start < 0) {
        SendMessage(s.edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
      } else {
        SendMessage(s.edit, EM_SETSEL, static_cast<WPARAM>(start), end < 0 ? -1 : end);
      }
      return TRUE;
    }
    case CB_GETDROPPEDWIDTH: return std::max(s.dropped_width, s.field_width);
    case CB_SETDROPPEDWIDTH:
      s.dropped_width = static_cast<int>(wparam);
      // A list that is already down takes the new width at once; a closed one gets it from the
      // next Drop.
      if (s.dropped) Resize(hwnd, s, s.dropped_height);
      return std::max(s.dropped_width, s.field_width);
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// The field's child, subclassed by the box: the keys that work the list go
// to the box, and while the list is down the field wants every key (Enter
// and Escape close it).
WNDPROC g_edit_proc = nullptr;

LRESULT CALLBACK FieldProc(HWND edit, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND box = GetParent(edit);
  bool dropped = box && SendMessage(box, CB_GETDROPPEDSTATE, 0, 0);
  if (msg == WM_KEYDOWN && box) {
    // Up, Down and F4 go to the box whether or not the list is open; Enter and Escape go there
    // only while it is, and otherwise reach the edit as usual.
    bool list_key = wparam == VK_UP || wparam == VK_DOWN || wparam == kKeyF4 ||
                    (dropped && (wparam == VK_RETURN || wparam == VK_ESCAPE));
    if (list_key) return SendMessage(box, WM_KEYDOWN, wparam, lparam);
  }
  LRESULT r = CallWindowProc(g_edit_proc, edit, msg, wparam, lparam);
  // Without this the dialog would take Enter and Escape for its own buttons while the list is
  // down, and they would not close it.
  if (msg == WM_GETDLGCODE && dropped) r |= DLGC_WANTALLKEYS;
  return r;
}

void MakeEdit(HWND hwnd, ComboState& s) {
  s.edit = CreateWindowEx(0, "Edit", WindowTextOf(hwnd).c_str(), WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0,
                          hwnd, HMENU::FromValue(static_cast<std::uint32_t>(kComboFieldId)), HINSTANCE(), nullptr);
  if (!s.edit) return;
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(s.edit, GWLP_WNDPROC));
  // One procedure is kept for the fields of every box, as they are all of class "Edit". It has to
  // be stored before FieldProc is installed, which calls it for the messages it doesn't pass to
  // the box.
  if (!g_edit_proc) g_edit_proc = proc;
  SetWindowLongPtr(s.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProc));
  if (s.font) SendMessage(s.edit, WM_SETFONT, s.font.Value(), 0);
  if (!IsWindowEnabled(hwnd)) EnableWindow(s.edit, FALSE);
  // The child is made with no size and gets its place here, so the field's height and width must
  // be known before MakeEdit is called.
  PlaceEdit(hwnd, s);
}

// What the field's child tells its box.
LRESULT OnFieldCommand(HWND hwnd, ComboState& s, WORD code) {
  switch (code) {
    case EN_UPDATE:
      if (!s.syncing) NotifyParent(hwnd, CBN_EDITUPDATE);
      break;
    case EN_CHANGE:
      // The box's window text follows the field, also when the box set the text itself.
      // SetWindowText would send the text back into the field through WM_SETTEXT.
      DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WindowTextOf(s.edit).c_str()));
      if (!s.syncing) NotifyParent(hwnd, CBN_EDITCHANGE);
      break;
    case EN_SETFOCUS:
      // A repeated report while the box already counts as focused must not send the parent a
      // second CBN_SETFOCUS.
      if (s.focused) break;
      s.focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_SETFOCUS);
      break;
    case EN_KILLFOCUS:
      s.focused = false;
      Drop(hwnd, s, false, CBN_SELENDCANCEL);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_KILLFOCUS);
      break;
    default: break;
  }
  return 0;
}

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ComboState* s = ControlState<ComboState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (msg >= CB_GETEDITSEL && msg <= CB_SETDROPPEDWIDTH) return ComboMessage(hwnd, *s, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
      s->field_height = LineHeight(s->font) + 8;
      if (OwnerDrawn(hwnd)) {
        if (int field = MeasureItem(hwnd, -1, 0); field > 0) s->field_height = field + 6;
        if (!(StyleOf(hwnd) & CBS_OWNERDRAWVARIABLE)) s->item_height = MeasureItem(hwnd, 0, 0);
      }
      // The height asked for at creation is kept as the dropped height before Resize below shrinks
      // the window to its field.
      s->dropped_height = std::max(cs ? cs->cy : 0, s->field_height);
      s->field_width = cs ? cs->cx : 0;
      if (!IsSimple(hwnd)) Resize(hwnd, *s, s->field_height);
      if (HasEdit(hwnd)) MakeEdit(hwnd, *s);
      return 0;
    }
    case WM_COMMAND:
      if (s->edit && LOWORD(wparam) == kComboFieldId) return OnFieldCommand(hwnd, *s, HIWORD(wparam));
      return 0;
    case WM_DESTROY:
      DeleteAllItems(hwnd, *s);
      return 0;
    case WM_SETFONT:
      s->font = HFONT::FromValue(static_cast<std::uint32_t>(wparam));
      // An owner-drawn box keeps the field height settled at creation, whatever the font.
      if (!OwnerDrawn(hwnd)) s->field_height = LineHeight(s->font) + 8;
      if (!IsSimple(hwnd) && !s->dropped) Resize(hwnd, *s, s->field_height);
      if (s->edit) {
        SendMessage(s->edit, WM_SETFONT, wparam, lparam);
        PlaceEdit(hwnd, *s);
      }
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return s->font.Value();
    case WM_SIZE: {
      // A new height asked for the closed window is the list's dropped height.
      int height = HIWORD(lparam);
      if (!s->resizing) {
        if (!s->dropped) s->field_width = LOWORD(lparam);
        // Setting a closed box with a field of 24 to a height of 150 makes the dropped height 150
        // and puts the window back to 24. The WM_SIZE that Resize causes is passed over by the
        // flag.
        if (!IsSimple(hwnd) && !s->dropped && height != s->field_height) {
          s->dropped_height = std::max(height, s->field_height);
          Resize(hwnd, *s, s->field_height);
        }
        PlaceEdit(hwnd, *s);
      }
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      PaintCombo(hwnd, *s);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wparam, lparam);
      SetFieldText(*s, lparam ? reinterpret_cast<const char*>(lparam) : "");
      if (HasList(hwnd)) {
        // A drop-down list can only show one of its items: the text is looked up whole, ignoring
        // case, from the first item on. When none matches, Select clears the selection and the
        // window text again.
        int found = lparam ? Find(*s, -1, reinterpret_cast<const char*>(lparam), true) : static_cast<int>(CB_ERR);
        Select(hwnd, *s, found, false);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      if (s->edit) EnableWindow(s->edit, static_cast<BOOL>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
      OnClick(hwnd, *s, POINT{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))});
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, *s, wparam);
      return 0;
    case WM_CHAR:
      if (s->edit) return SendMessage(s->edit, msg, wparam, lparam);
      OnChar(hwnd, *s, static_cast<char>(wparam));
      return 0;
    case WM_SETFOCUS:
      // The field's child takes the focus and tells of it (EN_SETFOCUS).
      if (s->edit) {
        SetFocus(s->edit);
        SendMessage(s->edit, EM_SETSEL, 0, -1);
        return 0;
      }
      s->focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // With a child, closing the list and telling the parent are left to EN_KILLFOCUS, so they
      // happen once and not when the focus merely moves into the field.
      if (s->edit) return 0;  // the focus went to the field's child, or the child tells
      s->focused = false;
      Drop(hwnd, *s, false, CBN_SELENDCANCEL);
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyParent(hwnd, CBN_KILLFOCUS);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      // What the combo box asked itself goes on to its parent.
      HWND parent = GetParent(hwnd);
      // Without a parent the answer is 0, for which PartBrush takes the system brush.
      return parent ? SendMessage(parent, msg, wparam, lparam) : 0;
    }
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC ComboBoxWindowProc() { return ComboProc; }

}  // namespace lumaro::dialog
