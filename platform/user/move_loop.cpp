// The default window procedure's move loop: a press on the caption moves the
// window with the pointer until the button is released (or Esc puts it back).
// Non-client mouse messages carry screen points; client ones are read against
// the window's place at the time they are taken.
#include "platform/user/move_loop.h"

#include "platform/paint/child_windows.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/modal_loop.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window.h"

namespace lumaro::user {
namespace {

constexpr UINT kMouseMove = 0x0200;    // WM_MOUSEMOVE
constexpr UINT kLeftButtonUp = 0x0202;  // WM_LBUTTONUP
constexpr UINT kKeyDown = 0x0100;      // WM_KEYDOWN

POINT PointOf(const MSG& m) {
  POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
  if (m.message == kMouseMove || m.message == kLeftButtonUp) ClientToScreen(m.hwnd, &p);
  return p;
}

void MoveTo(HWND hwnd, const RECT& start, POINT grab, POINT at) {
  RECT r{start.left + at.x - grab.x, start.top + at.y - grab.y, start.right + at.x - grab.x,
         start.bottom + at.y - grab.y};
  SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RunMoveLoop(HWND hwnd, POINT grab) {
  RECT start{};
  GetWindowRect(hwnd, &start);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  for (;;) {
    if (!IsWindow(hwnd)) return;
    MSG m;
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      // Nothing waits and the button is up: the press has ended unseen.
      if (GetKeyState(VK_LBUTTON) >= 0) break;
      WaitForMessages(50);
      continue;
    }
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == kMouseMove || m.message == WM_NCMOUSEMOVE) {
      MoveTo(hwnd, start, grab, PointOf(m));
      continue;
    }
    if (m.message == kLeftButtonUp || m.message == WM_NCLBUTTONUP) {
      MoveTo(hwnd, start, grab, PointOf(m));
      break;
    }
    if (m.message == kKeyDown && m.wParam == static_cast<WPARAM>(VK_ESCAPE)) {
      SetWindowPos(hwnd, nullptr, start.left, start.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace

bool DefMoveMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (msg != WM_NCLBUTTONDOWN || static_cast<LRESULT>(wparam) != HTCAPTION) return false;
  *result = 0;
  RunMoveLoop(hwnd, POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
  return true;
}

}  // namespace lumaro::user
