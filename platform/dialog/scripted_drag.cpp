// A scripted drag inside a window's client area: the press, the moves and
// the release a person's pointer makes, each handled before the next (or,
// on what the window calls its caption, the window moved by the default
// move loop); with keys held, and the pointer moved with no button.
#include <algorithm>

#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/dialog/scripted_pointer.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window.h"

namespace lumaro::dialog {
namespace {

void SendPointer(HWND hwnd, UINT msg, WPARAM buttons, POINT p) {
  POINT screen = p;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessage(hwnd, msg, buttons, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))));
  PumpInput();
}

LPARAM ScreenLParam(POINT p) { return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }

}  // namespace

void DragHolding(HWND hwnd, POINT from, POINT to, std::initializer_list<int> held, int steps) {
  if (!IsWindowEnabled(hwnd)) return;
  steps = std::max(1, steps);
  for (int k : held) lumaro::user::SetKeyDown(k, true);
  WPARAM mods = 0;
  for (int k : held) mods |= k == VK_SHIFT ? MK_SHIFT : k == VK_CONTROL ? MK_CONTROL : 0;
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  SendPointer(hwnd, WM_LBUTTONDOWN, mods | MK_LBUTTON, from);
  for (int i = 1; i <= steps; ++i) {
    POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    SendPointer(hwnd, WM_MOUSEMOVE, mods | MK_LBUTTON, at);
  }
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  SendPointer(hwnd, WM_LBUTTONUP, mods, to);
  for (int k : held) lumaro::user::SetKeyDown(k, false);
}

// A press where the window answers HTCAPTION starts the default move loop:
// the press, the moves and the release come as non-client messages at
// screen points, all queued before the loop takes them, as a person's
// pointer feeds a loop that runs until the button comes up.
bool DragByCaption(HWND hwnd, POINT from, POINT to, int steps) {
  POINT start = from, end = to;
  ClientToScreen(hwnd, &start);
  ClientToScreen(hwnd, &end);
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, ScreenLParam(start));
  if (hit != HTCAPTION) {
    lumaro::user::SetKeyDown(VK_LBUTTON, false);
    return false;
  }
  SetCursorPos(end.x, end.y);
  PostMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), ScreenLParam(start));
  for (int i = 1; i <= steps; ++i) {
    POINT at{start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps};
    PostMessage(hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTCAPTION), ScreenLParam(at));
  }
  PostMessage(hwnd, WM_NCLBUTTONUP, static_cast<WPARAM>(HTCAPTION), ScreenLParam(end));
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  PumpInput();
  return true;
}

void Drag(HWND hwnd, POINT from, POINT to, int steps) {
  if (!IsWindowEnabled(hwnd)) return;
  if (DragByCaption(hwnd, from, to, std::max(1, steps))) return;
  DragHolding(hwnd, from, to, {}, steps);
}

void MovePointer(HWND hwnd, POINT at) {
  WPARAM mods = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
  SendPointer(hwnd, WM_MOUSEMOVE, mods, at);
}

}  // namespace lumaro::dialog
