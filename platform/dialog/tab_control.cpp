// The tab control: its tabs and selection, the notifications of a selection
// made by the user, and the classic look (raised tabs, the selected one
// larger and joined to the panel below it).
#include "platform/dialog/tab_control.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

// Pixels: the text's room inside a tab, how far the selected tab stands out,
// and the panel's edge and padding around the display area.
constexpr int kTabPadding = 6;
// Also the offset at which the row begins, so that the first tab, when selected, grows to 0, 0 and
// not out of the window.
constexpr int kSelectedGrowth = 2;
constexpr int kPanelInset = 4;

// The text is the control's own copy; data is the parent's value, handed back by TCM_GETITEM and
// not interpreted here.
struct Tab {
  std::string text;
  LPARAM data = 0;
};

// selected is -1 exactly while there are no tabs and otherwise a valid index. HitTab indexes the
// rectangles with it on that ground, so code that changes tabs must keep it so.
struct TabState {
  HFONT font;
  std::vector<Tab> tabs;
  int selected = -1;
  bool focused = false;
};

// Gives the y coordinate where unselected tabs end and the panel begins: a font 13 high gives 19.
// The 13 also stands in when no text height can be read.
int RowHeight(HWND hwnd, const TabState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return (tm.tmHeight > 0 ? tm.tmHeight : 13) + 6;
}

// The tabs' rectangles as unselected tabs, left to right.
std::vector<RECT> TabRects(HWND hwnd, const TabState& s) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  // Used below as a bottom edge, not as a height: tabs run from kSelectedGrowth down to it.
  int row = RowHeight(hwnd, s);
  std::vector<RECT> rects;
  int x = kSelectedGrowth;
  for (const Tab& t : s.tabs) {
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only writes the text's extent into the rectangle. Nothing is
    // cached, so a new text or font counts at the next call.
    DrawText(dc, t.text.c_str(), static_cast<int>(t.text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
    // Texts 30 and 20 wide give tabs 42 and 32 wide, from 2 to 44 and from 44 to 76.
    int w = measured.right + 2 * kTabPadding;
    rects.push_back(RECT{x, kSelectedGrowth, x + w, row});
    x += w;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return rects;
}

// The bottom moves by one pixel only, just enough to cover the panel's top line: 2, 2, 44, 19
// becomes 0, 0, 46, 20.
RECT Grown(RECT r) {
  return RECT{r.left - kSelectedGrowth, r.top - kSelectedGrowth, r.right + kSelectedGrowth, r.bottom + 1};
}

int HitTab(HWND hwnd, const TabState& s, POINT p) {
  std::vector<RECT> rects = TabRects(hwnd, s);
  // The selected tab is tried first because it is drawn over its neighbours. With the first of two
  // tabs selected and covering 0 to 46, a click at x = 45 belongs to it, although the second tab's
  // plain rectangle starts at 44.
  if (s.selected >= 0) {
    RECT selected = Grown(rects[static_cast<std::size_t>(s.selected)]);
    if (PtInRect(&selected, p)) return s.selected;
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], p)) return static_cast<int>(i);
  return -1;
}

// The header can live on the stack because SendMessage returns only once the parent has handled
// it. The result is the parent's answer, which SelectAsUser needs for TCN_SELCHANGING.
LRESULT Notify(HWND hwnd, UINT code) {
  NMHDR n{hwnd, static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID)), code};
  return SendMessage(GetParent(hwnd), WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n));
}

// A selection the user makes: the parent may keep the old tab.
void SelectAsUser(HWND hwnd, TabState& s, int index) {
  // Arrow keys at either end arrive here as -1 or the tab count and are dropped. Choosing the
  // current tab again notifies nobody.
  if (index < 0 || index >= static_cast<int>(s.tabs.size()) || index == s.selected) return;
  if (Notify(hwnd, TCN_SELCHANGING)) return;
  // Changed between the two notifications: a parent that asks for the selection sees the old tab
  // during TCN_SELCHANGING and the new one during TCN_SELCHANGE.
  s.selected = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  Notify(hwnd, TCN_SELCHANGE);
}

// Uses the font, text colour and background mode that PaintTabs has set on the DC. No bottom line
// is drawn, which lets the selected tab run into the panel.
void DrawTab(HDC dc, const RECT& r, const std::string& text, bool selected, bool focused) {
  // Inset on three sides but not at the bottom, so the selected tab's face wipes out the panel's
  // top line beneath it.
  RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom};
  FillRect(dc, &face, SysBrush(COLOR_BTNFACE));
  HBRUSH light = SysBrush(COLOR_BTNHIGHLIGHT), dark = SysBrush(COLOR_3DDKSHADOW), shadow = SysBrush(COLOR_BTNSHADOW);
  // Lit left edge and top with a cut corner, a shadowed right edge.
  RECT left{r.left, r.top + 2, r.left + 1, r.bottom}, corner{r.left + 1, r.top + 1, r.left + 2, r.top + 2};
  RECT top{r.left + 2, r.top, r.right - 2, r.top + 1};
  RECT right_outer{r.right - 1, r.top + 2, r.right, r.bottom}, right_corner{r.right - 2, r.top + 1, r.right - 1, r.top + 2};
  RECT right_inner{r.right - 2, r.top + 2, r.right - 1, r.bottom};
  FillRect(dc, &left, light);
  FillRect(dc, &corner, light);
  FillRect(dc, &top, light);
  FillRect(dc, &right_outer, dark);
  FillRect(dc, &right_corner, dark);
  FillRect(dc, &right_inner, shadow);
  // An unselected tab's text sits slightly lower than the selected one's, which adds to the raised
  // look.
  RECT label{r.left, r.top + (selected ? 0 : 1), r.right, r.bottom - (selected ? 1 : 0)};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  if (focused) {
    RECT focus = label;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void PaintTabs(HWND hwnd, TabState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, SysBrush(COLOR_BTNFACE));
  int row = RowHeight(hwnd, s);
  // The panel starts at the row's bottom and is drawn before the tabs, since the selected one has
  // to cover part of its edge.
  RECT panel{r.left, row, r.right, r.bottom};
  DrawEdge3D(dc, panel, false);
  HGDIOBJ old = SelectObject(dc, ControlFont(s.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  std::vector<RECT> rects = TabRects(hwnd, s);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) != s.selected) DrawTab(dc, rects[i], s.tabs[i].text, false, false);
  }
  // The selected tab last, over its neighbours and the panel's top edge.
  if (s.selected >= 0 && s.selected < static_cast<int>(rects.size())) {
    std::size_t i = static_cast<std::size_t>(s.selected);
    DrawTab(dc, Grown(rects[i]), s.tabs[i].text, true, s.focused);
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

// Not larger: from the control's rectangle to the display area; larger: the way back. With a row
// of 19, 0, 0, 200, 100 becomes 4, 23, 196, 96, and the larger call restores it.
void AdjustRect(HWND hwnd, const TabState& s, BOOL larger, RECT* r) {
  int row = RowHeight(hwnd, s);
  int sign = larger ? -1 : 1;
  r->left += sign * kPanelInset;
  r->right -= sign * kPanelInset;
  r->top += sign * (row + kPanelInset);
  r->bottom -= sign * kPanelInset;
}

// Takes over only the fields the mask names, so TCM_SETITEM can change the text and leave the data
// alone, or the reverse. It fails only for a null item.
bool CopyItemIn(Tab& tab, const TCITEM* item) {
  if (!item) return false;
  if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
  if (item->mask & TCIF_PARAM) tab.data = item->lParam;
  return true;
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TabState* s = ControlState<TabState>(hwnd, msg);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (LRESULT r = 0; CommonControlMessage(hwnd, msg, wparam, lparam, s->font, &r)) return r;
  // The count before the message acts; a case that removes tabs has to ask the vector again.
  int count = static_cast<int>(s->tabs.size());
  auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
  switch (msg) {
    case WM_PAINT:
      PaintTabs(hwnd, *s);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_INSERTITEM: {
      Tab tab;
      if (!CopyItemIn(tab, reinterpret_cast<const TCITEM*>(lparam))) return -1;
      // A position past the end appends and a negative one goes to the front; the index really
      // used is returned.
      int at = std::clamp(static_cast<int>(wparam), 0, count);
      s->tabs.insert(s->tabs.begin() + at, tab);
      // The first tab is selected; one inserted before the selection moves it on.
      if (s->selected < 0) s->selected = 0;
      else if (at <= s->selected) ++s->selected;
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case TCM_SETITEM:
      // The index is checked first, because the second operand already reaches into the vector.
      if (!valid(wparam) || !CopyItemIn(s->tabs[wparam], reinterpret_cast<const TCITEM*>(lparam))) return FALSE;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lparam);
      if (!item || !valid(wparam)) return FALSE;
      const Tab& tab = s->tabs[wparam];
      if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // cchTextMax includes the terminator: "Pages" into a buffer of 4 is cut to "Pag".
        std::size_t n = std::min(tab.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        tab.text.copy(item->pszText, n);
        item->pszText[n] = '\0';
      }
      if (item->mask & TCIF_PARAM) item->lParam = tab.data;
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (!valid(wparam)) return FALSE;
      s->tabs.erase(s->tabs.begin() + static_cast<std::ptrdiff_t>(wparam));
      // Keeps the same tab selected when an earlier one goes. If the selected tab itself goes, its
      // successor takes the index, or its predecessor when it was last: deleting tab 2 of three
      // while it is selected leaves 1. The parent is not notified.
      if (static_cast<int>(wparam) < s->selected || s->selected >= static_cast<int>(s->tabs.size())) --s->selected;
      if (s->tabs.empty()) s->selected = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      s->tabs.clear();
      s->selected = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      if (!r || !valid(wparam)) return FALSE;
      *r = TabRects(hwnd, *s)[wparam];
      return TRUE;
    }
    case TCM_GETCURSEL:
    // Focus and selection are one and the same here, so both pairs of messages share their code.
    case TCM_GETCURFOCUS:
      return s->selected;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      if (!valid(wparam)) return -1;
      int old = s->selected;
      s->selected = static_cast<int>(wparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TCM_GETROWCOUNT:
      return 1;
    case TCM_HITTEST: {
      auto* h = reinterpret_cast<TCHITTESTINFO*>(lparam);
      if (!h) return -1;
      int hit = HitTab(hwnd, *s, h->pt);
      h->flags = hit >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
      return hit;
    }
    case TCM_ADJUSTRECT:
      if (lparam) AdjustRect(hwnd, *s, static_cast<BOOL>(wparam), reinterpret_cast<RECT*>(lparam));
      return 0;
    case WM_LBUTTONDOWN: {
      // The coordinates are signed 16-bit values; without the cast, a point just left of the
      // window would read as 65535 instead of -1.
      POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      int hit = HitTab(hwnd, *s, p);
      if (hit < 0) return 0;
      // The focus moves even if the tab clicked is already selected, in which case SelectAsUser
      // does nothing.
      SetFocus(hwnd);
      SelectAsUser(hwnd, *s, hit);
      return 0;
    }
    case WM_KEYDOWN: {
      NMTCKEYDOWN key{{hwnd, static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID)), TCN_KEYDOWN},
                      static_cast<WORD>(wparam), static_cast<UINT>(lparam)};
      // The parent hears of the key before the arrows act, and its answer is not used. The
      // selection is read afterwards, so a change the parent makes meanwhile counts.
      SendMessage(GetParent(hwnd), WM_NOTIFY, key.hdr.idFrom, reinterpret_cast<LPARAM>(&key));
      if (wparam == VK_LEFT) SelectAsUser(hwnd, *s, s->selected - 1);
      if (wparam == VK_RIGHT) SelectAsUser(hwnd, *s, s->selected + 1);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC TabControlWindowProc() { return TabProc; }

// Compares the class name regardless of case; a failed GetClassName counts as no tab control.
bool IsTabControl(HWND hwnd) {
  char name[32] = "";
  return GetClassName(hwnd, name, sizeof name) > 0 && strcasecmp(name, WC_TABCONTROL) == 0;
}

void StepTabAsUser(HWND tab, int step) {
  if (!IsTabControl(tab)) return;
  // Only valid after the class check: another class's window bytes would not hold a TabState. A
  // null state ends as a count of zero.
  auto* s = reinterpret_cast<TabState*>(GetWindowLongPtr(tab, 0));
  int count = s ? static_cast<int>(s->tabs.size()) : 0;
  if (count < 2) return;
  // Wraps at both ends, unlike the arrow keys. The count is added because % keeps the sign: from
  // tab 0 of three, step -1 gives -1, then 2.
  SelectAsUser(tab, *s, ((s->selected + step) % count + count) % count);
}

}  // namespace lumaro::dialog
