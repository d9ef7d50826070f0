// A double click as a person gives it: press, release, press, release, the
// second press a double click where the window's class wants one.
#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/paint/child_windows.h"
#include "platform/user/input.h"
#include "platform/user/local_window.h"
#include "platform/user/message.h"

namespace lumaro::dialog {

void DoubleClick(HWND hwnd, POINT p, std::initializer_list<int> held) {
  Click(hwnd, p, held);
  if (!IsWindow(hwnd) || !IsWindowEnabled(hwnd)) return;
  for (int k : held) lumaro::user::SetKeyDown(k, true);
  WPARAM mods = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
  LPARAM at = MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  lumaro::user::SetKeyDown(VK_LBUTTON, true);
  PostMessage(hwnd, lumaro::user::WantsDoubleClicks(hwnd) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, mods | MK_LBUTTON, at);
  PumpInput();
  lumaro::user::SetKeyDown(VK_LBUTTON, false);
  PostMessage(hwnd, WM_LBUTTONUP, mods, at);
  PumpInput();
  for (int k : held) lumaro::user::SetKeyDown(k, false);
}

}  // namespace lumaro::dialog
