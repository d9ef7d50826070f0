// Registration of the standard control classes and their shared drawing.
#include "platform/dialog/animate.h"
#include "platform/dialog/bars.h"
#include "platform/dialog/combo_box.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/list_box.h"
#include "platform/dialog/list_view.h"
#include "platform/dialog/tab_control.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"

namespace lumaro::dialog {

WNDPROC StaticWindowProc();
WNDPROC ButtonWindowProc();
WNDPROC EditWindowProc();
WNDPROC UpDownWindowProc();
WNDPROC ListViewWindowProc();
WNDPROC ComboBoxWindowProc();
WNDPROC ListBoxWindowProc();
WNDPROC TabControlWindowProc();
WNDPROC TrackbarWindowProc();
WNDPROC ScrollBarWindowProc();
WNDPROC ProgressWindowProc();
WNDPROC AnimateWindowProc();
WNDPROC StatusBarWindowProc();
WNDPROC ToolbarWindowProc();
WNDPROC TooltipWindowProc();
WNDPROC ListBoxWindowProc();

void RegisterControlClasses() {
  struct Entry {
    const char* name;
    WNDPROC proc;
    // CS_DBLCLKS has to be asked for here, since a window whose class lacks it is sent no
    // double-click messages.
    UINT style = 0;  // beyond CS_GLOBALCLASS
  };
  const Entry classes[] = {{"Static", StaticWindowProc()}, {"Button", ButtonWindowProc()}, {"Edit", EditWindowProc()},
                           {UPDOWN_CLASS, UpDownWindowProc()},
                           {WC_LISTVIEW, ListViewWindowProc(), CS_DBLCLKS}, {WC_TABCONTROL, TabControlWindowProc()},
                           {WC_COMBOBOX, ComboBoxWindowProc()}, {WC_LISTBOX, ListBoxWindowProc(), CS_DBLCLKS}, {TRACKBAR_CLASS, TrackbarWindowProc()},
                           {WC_SCROLLBAR, ScrollBarWindowProc()},
                           {PROGRESS_CLASS, ProgressWindowProc()}, {ANIMATE_CLASS, AnimateWindowProc()},
                           {STATUSCLASSNAME, StatusBarWindowProc()}, {TOOLBARCLASSNAME, ToolbarWindowProc()},
                           {TOOLTIPS_CLASS, TooltipWindowProc()}, {WC_LISTBOX, ListBoxWindowProc()}};
  for (const auto& c : classes) {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    // CS_GLOBALCLASS lets every module of the process create these controls by name, not just the
    // one that registers them.
    wc.style = CS_GLOBALCLASS | c.style;
    wc.lpfnWndProc = c.proc;
    // Room for the one pointer ControlState stores at offset 0 during WM_NCCREATE; without these
    // bytes a control would have nowhere to keep its state.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = c.name;
    RegisterClassEx(&wc);
  }
}

// `font` refers to the caller's own stored handle, which WM_SETFONT changes in place. On false,
// *result is left unwritten and the caller still has to handle the message.
bool CommonControlMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, HFONT& font, LRESULT* result) {
  switch (msg) {
    // Answering 1 says the background is done, so a control has to fill its whole area when it
    // paints.
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_SETFONT:
      font = HFONT::FromValue(static_cast<std::uint32_t>(wparam));
      // lParam is the sender's redraw flag; with 0 the new font shows only at the next repaint.
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = font.Value();
      return true;
    case WM_SETTEXT:
    case WM_ENABLE:
      *result = DefWindowProc(hwnd, msg, wparam, lparam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return true;
    default:
      return false;
  }
}

// The record lives on this stack frame and SendMessage waits for the parent, so the parent may use
// the pointer only while it handles WM_DRAWITEM.
void SendDrawItem(HWND hwnd, HDC dc, const RECT& rect, UINT type, UINT state) {
  DRAWITEMSTRUCT d{};
  d.CtlType = type;
  d.CtlID = static_cast<UINT>(GetWindowLong(hwnd, GWL_ID));
  d.itemAction = ODA_DRAWENTIRE;
  d.itemState = state;
  d.hwndItem = hwnd;
  d.hDC = dc;
  d.rcItem = rect;
  SendMessage(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

HBRUSH SysBrush(int index) { return GetSysColorBrush(index); }

HFONT ControlFont(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Draws two nested one-pixel frames; `sunken` puts the dark colours at the top left and the light
// ones at the bottom right.
void DrawEdge3D(HDC dc, const RECT& r, bool sunken) {
  HBRUSH light = SysBrush(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  HBRUSH dark = SysBrush(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
  HBRUSH light2 = SysBrush(sunken ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
  HBRUSH dark2 = SysBrush(sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW);
  // For a 20 by 10 rectangle at the origin, inset 1 gives the top strip {1,1,19,2} and the bottom
  // strip {1,8,19,9}. Bottom and right are filled last, so their colour takes the top right and
  // bottom left corners.
  auto edge = [&](int inset, HBRUSH top_left, HBRUSH bottom_right) {
    RECT top{r.left + inset, r.top + inset, r.right - inset, r.top + inset + 1};
    RECT left{r.left + inset, r.top + inset, r.left + inset + 1, r.bottom - inset};
    RECT bottom{r.left + inset, r.bottom - inset - 1, r.right - inset, r.bottom - inset};
    RECT right{r.right - inset - 1, r.top + inset, r.right - inset, r.bottom - inset};
    FillRect(dc, &top, top_left);
    FillRect(dc, &left, top_left);
    FillRect(dc, &bottom, bottom_right);
    FillRect(dc, &right, bottom_right);
  };
  edge(0, light, dark);
  edge(1, light2, dark2);
}

TEXTMETRICA ControlFontMetrics(HFONT font) {
  // The null window gives the screen's DC, so a font can be measured without a control at hand.
  HDC dc = GetDC(HWND());
  HGDIOBJ old = SelectObject(dc, ControlFont(font));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // The DC gets its earlier font back before release, so the control's font is not left selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(HWND(), dc);
  return tm;
}

int FontLineHeight(HFONT font) {
  TEXTMETRICA tm = ControlFontMetrics(font);
  // The metrics start zeroed, so a height that was never filled in ends up here as 13 and callers
  // get a positive line height.
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

}  // namespace lumaro::dialog
