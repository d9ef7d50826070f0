// The "MDICLIENT" window: its state, the making, activating, maximising,
// arranging and forgetting of its children, and its window menu.
#include "platform/user/mdi.h"
#include "platform/user/mdi_client_state.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/menus.h"
#include "platform/user/window_frame.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_text.h"

using namespace lumaro::user;

namespace lumaro::user::mdi {


std::mutex states_mutex;
std::map<HWND, ClientState>& States() {
  static auto* s = new std::map<HWND, ClientState>;  // lives as long as the process
  return *s;
}

// Every handler runs on the client's own thread, so a copy taken and
// written back under the lock is never raced by another handler.
ClientState* StateOf(HWND client) {
  std::lock_guard lock(states_mutex);
  auto it = States().find(client);
  return it == States().end() ? nullptr : &it->second;
}

std::string TitleOf(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(text.find('\0'));
  return text;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

void SetStyleBits(HWND hwnd, DWORD bits, bool on) {
  DWORD style = StyleOf(hwnd);
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bits : style & ~bits));
}

RECT ClientArea(HWND client) {
  RECT r{};
  GetClientRect(client, &r);
  return r;
}

// The child's window rectangle in the client's coordinates.
RECT PlaceInClient(HWND client, HWND child) {
  RECT w{};
  GetWindowRect(child, &w);
  POINT o = ClientOrigin(client);
  return RECT{w.left - o.x, w.top - o.y, w.right - o.x, w.bottom - o.y};
}

void UpdateFrameTitle(HWND client, ClientState& s) {
  HWND frame = GetParent(client);
  if (!frame) return;
  std::string title = s.frame_title;
  if (s.maximized && s.active) title += " - [" + TitleOf(s.active) + "]";
  StoreWindowTitle(frame, title);
}

// Lists the children at the end of the window menu: a separator, then
// "&1 Title" and on, each under its child's ID.
void RefreshWindowMenu(ClientState& s) {
  if (!s.window_menu || !IsMenu(s.window_menu)) return;
  for (int i = GetMenuItemCount(s.window_menu) - 1; i >= 0; --i) {
    UINT id = GetMenuItemID(s.window_menu, i);
    if (id >= s.first_id && id < s.first_id + kMdiMenuChildren) DeleteMenu(s.window_menu, static_cast<UINT>(i), MF_BYPOSITION);
  }
  int count = GetMenuItemCount(s.window_menu);
  if (count > 0) {
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (GetMenuItemInfo(s.window_menu, static_cast<UINT>(count - 1), TRUE, &info) && (info.fType & MFT_SEPARATOR))
      DeleteMenu(s.window_menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
  }
  if (s.children.empty()) return;
  AppendMenu(s.window_menu, MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < s.children.size() && i < kMdiMenuChildren; ++i) {
    std::string text = "&" + std::to_string(i + 1) + " " + TitleOf(s.children[i]);
    UINT flags = MF_STRING | (s.children[i] == s.active ? MF_CHECKED : 0);
    AppendMenu(s.window_menu, flags, s.first_id + static_cast<UINT>(i), text.c_str());
  }
}

void Renumber(ClientState& s) {
  for (std::size_t i = 0; i < s.children.size(); ++i)
    SetWindowLongPtr(s.children[i], GWLP_ID, static_cast<LONG_PTR>(s.first_id + i));
}

void FitMaximized(HWND client, HWND child) {
  FrameMetrics f = FrameOf(StyleOf(child));
  RECT c = ClientArea(client);
  // The frame lies outside the client, so the child's client area fills it.
  MoveWindow(child, -f.border, -f.border - f.caption, c.right + 2 * f.border, c.bottom + 2 * f.border + f.caption, TRUE);
}

void Maximize(HWND client, ClientState& s, HWND child) {
  if (!child) return;
  if (!(StyleOf(child) & WS_MAXIMIZE)) {
    s.restored = PlaceInClient(client, child);
    SetStyleBits(child, WS_MAXIMIZE, true);
  }
  s.maximized = true;
  FitMaximized(client, child);
  UpdateFrameTitle(client, s);
}

void Restore(HWND client, ClientState& s, HWND child) {
  if (!child || !(StyleOf(child) & WS_MAXIMIZE)) return;
  SetStyleBits(child, WS_MAXIMIZE, false);
  const RECT& r = s.restored;
  MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  if (child == s.active) s.maximized = false;
  UpdateFrameTitle(client, s);
}

void Activate(HWND client, ClientState& s, HWND child) {
  if (child == s.active) return;
  HWND old = s.active;
  bool keep_maximized = s.maximized;
  if (old && keep_maximized) {
    // The next child takes the maximised place; the old one gets its own back.
    SetStyleBits(old, WS_MAXIMIZE, false);
    const RECT& r = s.restored;
    MoveWindow(old, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  }
  s.active = child;
  if (child && keep_maximized) Maximize(client, s, child);
  if (!child) s.maximized = false;
  const LPARAM to = static_cast<LPARAM>(child.Value());
  const WPARAM from = static_cast<WPARAM>(old.Value());
  if (old && IsWindow(old)) SendMessage(old, WM_MDIACTIVATE, from, to);
  if (child) {
    SendMessage(child, WM_MDIACTIVATE, from, to);
    SetFocus(child);
  }
  UpdateFrameTitle(client, s);
  RefreshWindowMenu(s);
}

HWND Neighbour(const ClientState& s, HWND from, bool previous) {
  if (s.children.empty()) return HWND();
  auto it = std::find(s.children.begin(), s.children.end(), from);
  std::size_t i = it == s.children.end() ? 0 : static_cast<std::size_t>(it - s.children.begin());
  std::size_t n = s.children.size();
  return s.children[previous ? (i + n - 1) % n : (i + 1) % n];
}

// Takes the child out of the client's list, activating another first.
void Forget(HWND client, ClientState& s, HWND child) {
  auto it = std::find(s.children.begin(), s.children.end(), child);
  if (it == s.children.end()) return;
  if (child == s.active) {
    HWND next = s.children.size() > 1 ? Neighbour(s, child, false) : HWND();
    Activate(client, s, next);
  }
  s.children.erase(std::find(s.children.begin(), s.children.end(), child));
  Renumber(s);
  if (s.children.empty()) s.maximized = false;
  UpdateFrameTitle(client, s);
  RefreshWindowMenu(s);
}

HWND CreateChild(HWND client, ClientState& s, MDICREATESTRUCT* mcs) {
  if (!mcs) return HWND();
  RECT c = ClientArea(client);
  int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
  if (x == CW_USEDEFAULT) {
    x = y = 22 * (s.cascade_next++ % 8);
  }
  if (cx == CW_USEDEFAULT) {
    cx = std::max(100, c.right * 3 / 4);
    cy = std::max(80, c.bottom * 3 / 4);
  }
  DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                WS_MAXIMIZEBOX;
  bool maximize = (style & WS_MAXIMIZE) || s.maximized;
  style &= ~(WS_MAXIMIZE | WS_VISIBLE);
  UINT id = s.first_id + static_cast<UINT>(s.children.size());
  HWND child = CreateWindowEx(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, client,
                              HMENU::FromValue(id), mcs->hOwner, mcs);
  if (!child) return child;
  ClientState* again = StateOf(client);  // creation may have run client handlers
  if (!again) return child;
  again->children.push_back(child);
  ShowWindow(child, SW_SHOW);
  if (maximize && !again->active) again->maximized = true;
  Activate(client, *again, child);
  if (maximize) Maximize(client, *again, child);
  RefreshWindowMenu(*again);
  return child;
}

void Arrange(HWND client, ClientState& s, bool tile, UINT how) {
  if (s.maximized && s.active) Restore(client, s, s.active);
  RECT c = ClientArea(client);
  std::size_t n = s.children.size();
  if (n == 0) return;
  if (!tile) {
    int step = 22, w = std::max(100, c.right * 3 / 4), h = std::max(80, c.bottom * 3 / 4);
    for (std::size_t i = 0; i < n; ++i)
      MoveWindow(s.children[i], step * static_cast<int>(i), step * static_cast<int>(i), w, h, TRUE);
    return;
  }
  int cols = 1, rows = static_cast<int>(n);
  if (how & MDITILE_HORIZONTAL) std::swap(cols, rows);
  for (std::size_t i = 0; i < n; ++i) {
    int col = cols == 1 ? 0 : static_cast<int>(i), row = cols == 1 ? static_cast<int>(i) : 0;
    int w = c.right / cols, h = c.bottom / rows;
    MoveWindow(s.children[i], col * w, row * h, w, h, TRUE);
  }
}

LRESULT CALLBACK MdiClientProc(HWND client, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lparam);
    auto* ccs = cs ? static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
    ClientState st;
    if (ccs) {
      st.window_menu = ccs->hWindowMenu;
      st.first_id = ccs->idFirstChild;
    }
    if (HWND frame = GetParent(client)) st.frame_title = TitleOf(frame);
    // The client's scroll bars would show only while a child reaches past
    // its area, which it does not follow: it shows none.
    SetWindowLong(client, GWL_STYLE, GetWindowLong(client, GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
    std::lock_guard lock(states_mutex);
    States()[client] = st;
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    std::lock_guard lock(states_mutex);
    States().erase(client);
    return 0;
  }
  ClientState* s = StateOf(client);
  if (!s) return DefWindowProc(client, msg, wparam, lparam);
  HWND child = HWND::FromValue(static_cast<std::uint32_t>(wparam));
  switch (msg) {
    case WM_MDICREATE:
      return static_cast<LRESULT>(CreateChild(client, *s, reinterpret_cast<MDICREATESTRUCT*>(lparam)).Value());
    case WM_MDIDESTROY:
      Forget(client, *s, child);
      if (IsWindow(child)) DestroyWindow(child);
      return 0;
    case WM_MDIACTIVATE:
      if (std::find(s->children.begin(), s->children.end(), child) != s->children.end()) Activate(client, *s, child);
      return 0;
    case WM_MDIGETACTIVE:
      if (lparam) *reinterpret_cast<BOOL*>(lparam) = s->maximized && s->active ? TRUE : FALSE;
      return static_cast<LRESULT>(s->active.Value());
    case WM_MDIMAXIMIZE:
      if (child != s->active) Activate(client, *s, child);
      Maximize(client, *s, child);
      return 0;
    case WM_MDIRESTORE:
      Restore(client, *s, child);
      return 0;
    case WM_MDINEXT:
      Activate(client, *s, Neighbour(*s, child ? child : s->active, lparam != 0));
      return 0;
    case WM_MDISETMENU: {
      HMENU frame_menu = HMENU::FromValue(static_cast<std::uint32_t>(wparam));
      HMENU window_menu = HMENU::FromValue(static_cast<std::uint32_t>(lparam));
      HWND frame = GetParent(client);
      HMENU old = GetMenu(frame);
      if (window_menu && window_menu != s->window_menu) {
        std::vector<HWND> kept;
        kept.swap(s->children);
        RefreshWindowMenu(*s);  // the old menu loses its list
        kept.swap(s->children);
        s->window_menu = window_menu;
      }
      if (frame_menu) SetMenu(frame, frame_menu);
      RefreshWindowMenu(*s);
      return static_cast<LRESULT>(old.Value());
    }
    case WM_MDIREFRESHMENU:
      RefreshWindowMenu(*s);
      return static_cast<LRESULT>(GetMenu(GetParent(client)).Value());
    case WM_MDICASCADE:
      Arrange(client, *s, false, 0);
      return TRUE;
    case WM_MDITILE:
      Arrange(client, *s, true, static_cast<UINT>(wparam));
      return TRUE;
    case WM_SIZE:
      if (s->maximized && s->active) FitMaximized(client, s->active);
      return 0;
    case WM_ERASEBKGND: {
      // The empty area shows the application workspace colour.
      RECT r = ClientArea(client);
      FillRect(HDC::FromValue(static_cast<std::uint32_t>(wparam)), &r, GetSysColorBrush(COLOR_APPWORKSPACE));
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(client, &ps);
      EndPaint(client, &ps);
      return 0;
    }
    default:
      return DefWindowProc(client, msg, wparam, lparam);
  }
}

}  // namespace lumaro::user::mdi

namespace lumaro::user {

void RegisterMdiClientClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = mdi::MdiClientProc;
    wc.lpszClassName = kMdiClientClass;
    wc.style = CS_GLOBALCLASS;
    RegisterClass(&wc);
  });
}

}  // namespace lumaro::user
