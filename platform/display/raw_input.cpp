// Raw display input taking its final form on the thread of the window it
// came to: the child under the pointer or the window holding the capture,
// the thread's focus window for keys, the frame's caption and close button.
#include "platform/display/raw_input.h"

#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/display/x_display.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/local_window.h"
#include "platform/user/message.h"
#include "platform/user/mouse_activate.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/user_clock.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"

namespace lumaro::display {
namespace {

constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// A caption dragged with the left button, and a press on the close button.
struct Dragging {
  HWND top;
  POINT start{};
  RECT rect{};
  bool close_pressed = false;
};
thread_local Dragging drag;

struct LastPress {
  HWND hwnd;
  POINT at{};
  std::uint64_t when = 0;
};
thread_local LastPress last_press;

POINT PointOf(LPARAM lparam) {
  return POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD>(lparam))),
               static_cast<SHORT>(HIWORD(static_cast<DWORD>(lparam)))};
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

WPARAM Modifiers() {
  return (GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0) | (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
         (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
}

// The deepest shown, hit child of `top` under a screen point.
HWND WindowAt(HWND top, POINT screen) {
  HWND h = top;
  for (int depth = 0; depth < 64; ++depth) {
    POINT client = screen;
    ScreenToClient(h, &client);
    HWND child = paint::ChildFromPointHit(h, client);
    if (!child || child == h) break;
    h = child;
  }
  return h;
}

// The caption band and the close button of a top-level window, in screen
// coordinates, as the frame is painted.
bool CaptionParts(HWND top, RECT* caption, RECT* close) {
  DWORD style = static_cast<DWORD>(GetWindowLong(top, GWL_STYLE));
  user::FrameMetrics f = user::FrameOf(style);
  if (!f.caption) return false;
  RECT w{};
  GetWindowRect(top, &w);
  *caption = RECT{w.left + f.border, w.top + f.border, w.right - f.border, w.top + f.border + f.caption - 1};
  int size = f.caption - 5;
  *close = (style & WS_SYSMENU) ? RECT{caption->right - 2 - size, caption->top + 2, caption->right - 2, caption->top + 2 + size}
                                : RECT{0, 0, 0, 0};
  return true;
}

void Swallow(MSG* msg) { msg->message = WM_NULL; }

// Presses and releases on the frame: the caption moves the window, the close
// button closes it when released over it.
bool OnFrame(MSG* msg, HWND top, POINT p, MouseKind kind, MouseButton button) {
  if (drag.top == top && kind == kMotion && !drag.close_pressed) {
    SetWindowPos(top, nullptr, drag.rect.left + p.x - drag.start.x, drag.rect.top + p.y - drag.start.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Swallow(msg);
    return true;
  }
  if (drag.top == top && kind == kRelease && button == kLeft) {
    RECT caption{}, close{};
    bool closing = drag.close_pressed && CaptionParts(top, &caption, &close) && Inside(close, p);
    drag = Dragging{};
    user::SetKeyDown(VK_LBUTTON, false);
    if (closing) {
      msg->hwnd = top;
      msg->message = WM_CLOSE;
      msg->wParam = 0;
      msg->lParam = 0;
    } else {
      Swallow(msg);
    }
    return true;
  }
  RECT caption{}, close{};
  if (kind != kPress || button != kLeft || !CaptionParts(top, &caption, &close) || !Inside(caption, p)) return false;
  drag.top = top;
  drag.start = p;
  GetWindowRect(top, &drag.rect);
  drag.close_pressed = Inside(close, p);
  user::SetKeyDown(VK_LBUTTON, true);
  SetActiveWindow(top);
  Swallow(msg);
  return true;
}

// A press on a window's own scroll bar, and the pointer's moves and release
// until the button goes up, go to that window as non-client pointer
// messages with the bar's hit code: its default procedure turns them into
// scroll requests.
struct BarPress {
  HWND window;
  LRESULT hit = 0;
};
thread_local BarPress bar_press;

bool OnScrollBar(MSG* msg, HWND target, POINT screen, MouseKind kind, MouseButton button) {
  LPARAM at = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  auto send = [&](HWND to, UINT message, LRESULT hit) {
    msg->hwnd = to;
    msg->message = message;
    msg->wParam = static_cast<WPARAM>(hit);
    msg->lParam = at;
  };
  if (bar_press.window) {
    if (kind == kMotion) {
      send(bar_press.window, WM_NCMOUSEMOVE, bar_press.hit);
    } else if (kind == kRelease && button == kLeft) {
      send(bar_press.window, WM_NCLBUTTONUP, bar_press.hit);
      user::SetKeyDown(VK_LBUTTON, false);
      bar_press = BarPress{};
    } else {
      Swallow(msg);
    }
    return true;
  }
  if (kind != kPress || button != kLeft) return false;
  LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, at);
  if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
  bar_press = BarPress{target, hit};
  user::SetKeyDown(VK_LBUTTON, true);
  send(target, WM_NCLBUTTONDOWN, hit);
  return true;
}

void RouteMouse(MSG* msg) {
  HWND top = msg->hwnd;
  POINT p = PointOf(msg->lParam);
  auto kind = static_cast<MouseKind>(msg->wParam & 0xFF);
  auto button = static_cast<MouseButton>((msg->wParam >> 8) & 0xFF);
  SetCursorPos(p.x, p.y);
  // A window disabled by its modal dialog takes no input.
  if (!IsWindowEnabled(top) || OnFrame(msg, top, p, kind, button)) {
    if (!IsWindowEnabled(top)) Swallow(msg);
    return;
  }
  HWND target = GetCapture() ? GetCapture() : WindowAt(top, p);
  if (!IsWindowEnabled(target)) return Swallow(msg);
  if (!GetCapture() && OnScrollBar(msg, target, p, kind, button)) {
    if (kind == kPress) SetActiveWindow(top);
    return;
  }
  if (button == kWheelUp || button == kWheelDown) {
    if (kind != kPress) return Swallow(msg);
    HWND focus = GetFocus() ? GetFocus() : target;
    short delta = button == kWheelUp ? 120 : -120;
    msg->hwnd = focus;
    msg->message = WM_MOUSEWHEEL;
    msg->wParam = Modifiers() | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
    return;  // lParam stays the screen point, as for the wheel
  }
  POINT client = p;
  ScreenToClient(target, &client);
  LPARAM at = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  if (kind == kPress && button == kLeft) SetActiveWindow(top);
  int vk = button == kLeft ? VK_LBUTTON : 0;
  if (vk) user::SetKeyDown(vk, kind == kPress ? true : kind == kRelease ? false : GetKeyState(vk) < 0);
  UINT message = WM_MOUSEMOVE;
  if (button == kLeft) {
    message = kind == kPress ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (kind == kPress) {
      std::uint64_t now = user::ClockNowMs();
      bool again = last_press.hwnd == target && now - last_press.when <= kDoubleClickMs &&
                   std::abs(last_press.at.x - p.x) <= kDoubleClickSlop && std::abs(last_press.at.y - p.y) <= kDoubleClickSlop;
      if (again && user::WantsDoubleClicks(target)) message = WM_LBUTTONDBLCLK;
      last_press = again ? LastPress{} : LastPress{target, p, now};
    }
  } else if (button == kRight) {
    message = kind == kPress ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  } else if (button == kMiddle) {
    return Swallow(msg);
  }
  if (kind == kPress && (button == kLeft || button == kRight)) {
    // The window under the mouse is asked first whether the press activates it.
    SendMessage(target, WM_MOUSEACTIVATE, static_cast<WPARAM>(top.Value()),
                MAKELONG(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
  }
  msg->hwnd = target;
  msg->message = message;
  msg->wParam = Modifiers() | (button == kRight && kind == kPress ? MK_RBUTTON : 0);
  msg->lParam = at;
}

void RouteKey(MSG* msg) {
  int vk = static_cast<int>(msg->wParam);
  bool down = msg->lParam & 1;
  user::SetKeyDown(vk, down);
  if (!IsWindowEnabled(msg->hwnd)) return Swallow(msg);
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow() ? GetActiveWindow() : msg->hwnd;
  bool alt = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0;
  msg->hwnd = target;
  msg->message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  msg->lParam = static_cast<LPARAM>(1u | (alt ? 1u << 29 : 0u) | (down ? 0u : 0xC0000000u));
}

BOOL CALLBACK InvalidateShown(HWND hwnd, LPARAM) {
  if (paint::IsShown(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL CALLBACK UpdateShown(HWND hwnd, LPARAM) {
  if (paint::IsShown(hwnd)) UpdateWindow(hwnd);
  return TRUE;
}

void RoutePaint(MSG* msg) {
  HWND top = msg->hwnd;
  PaintDone(top);
  BeginOwnPaint();
  if (msg->wParam & kPaintAll) {
    dialog::PaintWindowFrame(top);
    InvalidateRect(top, nullptr, TRUE);
    EnumChildWindows(top, InvalidateShown, 0);
  }
  UpdateWindow(top);
  EnumChildWindows(top, UpdateShown, 0);
  EndOwnPaint();
  PutPicture(top);
  Swallow(msg);
}

}  // namespace

void RouteRaw(MSG* msg) {
  if (!IsWindow(msg->hwnd)) return Swallow(msg);  // the window went meanwhile
  switch (msg->message) {
    case kRawPaint: return RoutePaint(msg);
    case kRawMouse: return RouteMouse(msg);
    case kRawKey: return RouteKey(msg);
    case kRawClose:
      msg->message = WM_CLOSE;
      msg->wParam = 0;
      msg->lParam = 0;
      return;
    default: return Swallow(msg);
  }
}

}  // namespace lumaro::display
