// "tooltips_class32": a pop-up that shows its window text on the info
// colours in a thin black frame, sized to the text when the text is set;
// with tools (TTM_ADDTOOL) it shows the text of the tool under the pointer
// once the pointer has rested there for the initial delay (a timer on the
// root clock), below and right of the pointer.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog/bars.h"
#include "platform/dialog/control_common.h"
#include "platform/dialog/tooltips.h"
#include "platform/kernel/resources.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"

namespace lumaro::dialog {
namespace {

// Keeps a tip window's tools and decides when one of them is shown. Mouse messages relayed by the
// application reach Relay, which looks up the tool with ToolAt and, when it differs from the
// current one, hides the tip and starts a timer. When the timer fires, Show gets the text from
// TextOf, sets it as the window text, which also sizes the window, and places the tip by the
// cursor. The index of the current tool ties these steps together; Pop clears it along with the
// timer and the window.
constexpr UINT_PTR kShowTimer = 1;
constexpr std::size_t kTextLimit = 80;  // TTM_GETTEXT's buffer when the caller names no size

struct Tool {
  UINT flags;
  HWND hwnd;
  // With TTF_IDISHWND this is the value of a window handle, and that window's whole client area is
  // the tool.
  UINT_PTR id;
  // In client coordinates of hwnd; not used with TTF_IDISHWND.
  RECT rect;
  bool callback;  // the text is asked of the tool's window (TTN_NEEDTEXT)
  std::string text;
};

struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  UINT delay = kTooltipInitialDelay;
  int hot = -1;  // the tool under the pointer, shown or waiting to be
};

void PaintTip(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, SysBrush(COLOR_INFOBK));
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::string text = WindowTextOf(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(HFONT()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  // These insets stay within the 6 pixels of width and 4 of height that SetTipText adds to the
  // text.
  RECT label{r.left + 3, r.top + 1, r.right - 2, r.bottom - 1};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

LRESULT SetTipText(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  // Stores the text first, since PaintTip reads it back from the window.
  LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wparam, lparam);
  // The tip's width follows its text.
  std::string text = lparam ? reinterpret_cast<LPCSTR>(lparam) : "";
  HDC dc = GetDC(hwnd);
  // The font has to be the one PaintTip draws with, or the measured size would not fit the text.
  HGDIOBJ old = SelectObject(dc, ControlFont(HFONT()));
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  RECT w{};
  GetWindowRect(hwnd, &w);
  // Keeps the corner and changes the size: text of 80 x 13 gives a window of 86 x 17.
  MoveWindow(hwnd, w.left, w.top, size.cx + 6, size.cy + 4, TRUE);
  InvalidateRect(hwnd, nullptr, TRUE);
  return r;
}

bool SameTool(const Tool& t, const TOOLINFO& info) { return t.hwnd == info.hwnd && t.id == info.uId; }

int FindTool(const TipState& s, const TOOLINFO* info) {
  if (!info) return -1;
  for (std::size_t i = 0; i < s.tools.size(); ++i)
    if (SameTool(s.tools[i], *info)) return static_cast<int>(i);
  return -1;
}

// A TOOLINFO of this layout, or of the earlier one without lParam.
bool GoodToolInfo(const TOOLINFO* info) {
  return info && info->cbSize >= offsetof(TOOLINFO, lParam) && info->cbSize <= sizeof(TOOLINFO);
}

LRESULT AddTool(TipState& s, const TOOLINFO* info) {
  // The size check comes first, as it also turns away null. A record of the shorter layout passes
  // it, so lParam must not be read here.
  if (!GoodToolInfo(info) || FindTool(s, info) >= 0) return FALSE;
  Tool t{info->uFlags, info->hwnd, info->uId, info->rect, info->lpszText == LPSTR_TEXTCALLBACK, {}};
  // Both cases leave the text empty and have to come before the next test: neither value points at
  // characters, and null would pass for a resource id.
  if (t.callback || !info->lpszText) {
  } else if (IS_INTRESOURCE(info->lpszText)) {
    char buffer[512] = {};
    LoadString(info->hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->lpszText)), buffer, sizeof buffer);
    t.text = buffer;
  } else {
    t.text = info->lpszText;
  }
  s.tools.push_back(std::move(t));
  return TRUE;
}

// A callback tool's window is asked anew each time, and its answer is not kept.
std::string TextOf(HWND tip, const Tool& t) {
  if (!t.callback) return t.text;
  NMTTDISPINFO info{};
  info.hdr.hwndFrom = tip;
  info.hdr.idFrom = t.id;
  info.hdr.code = TTN_NEEDTEXT;
  SendMessage(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
  if (info.lpszText && IS_INTRESOURCE(info.lpszText)) {
    char buffer[512] = {};
    LoadString(info.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.lpszText)), buffer, sizeof buffer);
    return buffer;
  }
  // The owner may answer with a pointer or by filling szText; the pointer wins. The buffer may be
  // full with no terminator, so its length is bounded.
  return info.lpszText ? info.lpszText : std::string(info.szText, strnlen(info.szText, sizeof info.szText));
}

// The tool under a point of `window`'s client area; -1 for none.
int ToolAt(const TipState& s, HWND window, POINT p) {
  // Where tools overlap, the one added first wins.
  for (std::size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& t = s.tools[i];
    if (t.flags & TTF_IDISHWND) {
      if (HWND::FromValue(static_cast<std::uint32_t>(t.id)) != window) continue;
      RECT r{};
      GetClientRect(window, &r);
      if (PtInRect(&r, p)) return static_cast<int>(i);
      continue;
    }
    if (t.hwnd == window && PtInRect(&t.rect, p)) return static_cast<int>(i);
  }
  return -1;
}

void Pop(HWND tip, TipState& s) {
  KillTimer(tip, kShowTimer);
  // With no current tool, the next move starts a fresh delay, even on the tool just hidden.
  s.hot = -1;
  if (IsWindowVisible(tip)) ShowWindow(tip, SW_HIDE);
}

void Relay(HWND tip, TipState& s, const MSG* m) {
  if (!m || !s.active) return;
  if (m->message != WM_MOUSEMOVE) {
    if (m->message >= WM_LBUTTONDOWN && m->message <= 0x0209) Pop(tip, s);  // a press ends the tip
    return;
  }
  POINT p{static_cast<short>(LOWORD(m->lParam)), static_cast<short>(HIWORD(m->lParam))};
  int tool = ToolAt(s, m->hwnd, p);
  // Moves within one tool neither hide the tip nor start the delay again.
  if (tool == s.hot) return;
  Pop(tip, s);
  // Has to follow Pop, which sets it to -1.
  s.hot = tool;
  if (tool >= 0) SetTimer(tip, kShowTimer, s.delay, nullptr);
}

void Show(HWND tip, TipState& s) {
  // A timer repeats until it is killed, and the tip is to be shown once.
  KillTimer(tip, kShowTimer);
  if (s.hot < 0 || s.hot >= static_cast<int>(s.tools.size()) || !s.active) return;
  std::string text = TextOf(tip, s.tools[static_cast<std::size_t>(s.hot)]);
  // The tool stays current, so moving about on it does not ask for its text again.
  if (text.empty()) return;
  SetWindowText(tip, text.c_str());
  POINT at{};
  GetCursorPos(&at);
  RECT w{};
  // Read after SetWindowText, which has just resized the window to the new text.
  GetWindowRect(tip, &w);
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y + 20, w.right - w.left, w.bottom - w.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(tip);
}

LRESULT GetText(HWND tip, const TipState& s, WPARAM size, TOOLINFO* info) {
  int at = FindTool(s, info);
  if (at < 0 || !info->lpszText) return 0;
  std::string text = TextOf(tip, s.tools[static_cast<std::size_t>(at)]);
  // The size counts the terminator: with 5, "Send a fax" is copied as "Send" and 4 is returned.
  std::size_t room = size ? size : kTextLimit;
  std::size_t n = std::min(text.size(), room - 1);
  text.copy(info->lpszText, n);
  info->lpszText[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TipState* s = ControlState<TipState>(hwnd, msg);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintTip(hwnd);
      return 0;
    case WM_SETTEXT:
      return SetTipText(hwnd, wparam, lparam);
    case WM_TIMER:
      if (s && wparam == kShowTimer) Show(hwnd, *s);
      return 0;
    case TTM_ADDTOOL:
      return s ? AddTool(*s, reinterpret_cast<const TOOLINFO*>(lparam)) : FALSE;
    case TTM_DELTOOL: {
      int at = s ? FindTool(*s, reinterpret_cast<const TOOLINFO*>(lparam)) : -1;
      if (at < 0) return 0;
      // If the removed tool is the current one, Pop sets the index to -1. Otherwise the next line
      // keeps it on the same tool: with 2 current, removing 0 makes it 1.
      if (at == s->hot) Pop(hwnd, *s);
      if (s->hot > at) --s->hot;
      s->tools.erase(s->tools.begin() + at);
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return s ? static_cast<LRESULT>(s->tools.size()) : 0;
    case TTM_GETTEXT:
      return s ? GetText(hwnd, *s, wparam, reinterpret_cast<TOOLINFO*>(lparam)) : 0;
    case TTM_ACTIVATE:
      if (!s) return 0;
      s->active = wparam != 0;
      if (!s->active) Pop(hwnd, *s);
      return 0;
    case TTM_SETDELAYTIME:
      // The low word is read as signed, so -1 restores the default delay, as does any value above
      // 32767.
      if (s && (wparam == TTDT_INITIAL || wparam == TTDT_AUTOMATIC))
        s->delay = static_cast<short>(LOWORD(lparam)) < 0 ? kTooltipInitialDelay : LOWORD(lparam);
      return 0;
    case TTM_RELAYEVENT:
      if (s) Relay(hwnd, *s, reinterpret_cast<const MSG*>(lparam));
      return 0;
    case TTM_POP:
      if (s) Pop(hwnd, *s);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

WNDPROC TooltipWindowProc() { return TipProc; }

}  // namespace lumaro::dialog
