// A scripted drag inside a window's client area: the press, the moves and
// the release a person's pointer makes, each handled before the next.
#include <algorithm>

#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/paint/child_windows.h"
#include "platform/paint/paint.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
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

}  // namespace

void Drag(HWND hwnd, POINT from, POINT to, int steps) {
  if (!IsWindowEnabled(hwnd)) return;
  steps = std::max(1, steps);
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  SendPointer(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, from);
  for (int i = 1; i <= steps; ++i) {
    POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    SendPointer(hwnd, WM_MOUSEMOVE, MK_LBUTTON, at);
  }
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  SendPointer(hwnd, WM_LBUTTONUP, 0, to);
}

}  // namespace lumaro::dialog
