// Scripted clicks and thumb drags on a window's own scroll bars: the press,
// the moves and the release a person's pointer makes over the non-client
// area, each handled before the next.
#include <algorithm>

#include "platform/dialog/scripted_input.h"
#include "platform/gdi/rect.h"
#include "platform/paint/child_windows.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window.h"

namespace lumaro::dialog {
namespace {

// A non-client pointer message at a point of the window (window
// coordinates), its hit code from the window itself.
void SendPointer(HWND hwnd, UINT msg, LRESULT hit, POINT window_point) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  POINT screen{w.left + window_point.x, w.top + window_point.y};
  SetCursorPos(screen.x, screen.y);
  PostMessage(hwnd, msg, static_cast<WPARAM>(hit),
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
  PumpInput();
}

LRESULT HitAt(HWND hwnd, POINT window_point) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  return SendMessage(hwnd, WM_NCHITTEST, 0,
                     static_cast<LPARAM>(MAKELONG(static_cast<WORD>(w.left + window_point.x),
                                                  static_cast<WORD>(w.top + window_point.y))));
}

}  // namespace

bool ClickScrollBar(HWND hwnd, int bar, POINT point) {
  RECT area = lumaro::user::ScrollBarRect(hwnd, bar);
  if (IsRectEmpty(&area) || !IsWindowEnabled(hwnd)) return false;
  POINT at{area.left + point.x, area.top + point.y};
  LRESULT hit = HitAt(hwnd, at);
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  SendPointer(hwnd, WM_NCLBUTTONDOWN, hit, at);
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  SendPointer(hwnd, WM_NCLBUTTONUP, hit, at);
  return true;
}

bool DragScrollThumb(HWND hwnd, int bar, int distance, int steps) {
  RECT thumb = lumaro::user::ScrollThumbRect(hwnd, bar);
  if (IsRectEmpty(&thumb) || !IsWindowEnabled(hwnd)) return false;
  POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  LRESULT hit = HitAt(hwnd, from);
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  SendPointer(hwnd, WM_NCLBUTTONDOWN, hit, from);
  steps = std::max(1, steps);
  POINT at = from;
  for (int i = 1; i <= steps; ++i) {
    int moved = distance * i / steps;
    at = bar == SB_VERT ? POINT{from.x, from.y + moved} : POINT{from.x + moved, from.y};
    SendPointer(hwnd, WM_NCMOUSEMOVE, hit, at);
  }
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  SendPointer(hwnd, WM_NCLBUTTONUP, hit, at);
  return true;
}

}  // namespace lumaro::dialog
