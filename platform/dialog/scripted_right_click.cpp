// A scripted right click inside a window's client area: the button pressed
// and released there, then WM_CONTEXTMENU with the screen point, as a
// window's default handling of the release gives it.
#include "platform/dialog/controls.h"
#include "platform/dialog/scripted_input.h"
#include "platform/paint/child_windows.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace lumaro::dialog {

void RightClick(HWND hwnd, POINT point, std::initializer_list<int> held) {
  if (!IsWindowEnabled(hwnd)) return;
  WPARAM keys = 0;
  for (int vk : held) {
    lumaro::user::SetKeyDown(vk, true);
    if (vk == VK_SHIFT) keys |= MK_SHIFT;
    if (vk == VK_CONTROL) keys |= MK_CONTROL;
  }
  POINT screen = point;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
  const LPARAM at = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  AskMouseActivation(hwnd, WM_RBUTTONDOWN);
  lumaro::user::SetKeyDown(VK_RBUTTON, true);
  PostMessage(hwnd, WM_RBUTTONDOWN, keys | MK_RBUTTON, at);
  PumpInput();
  lumaro::user::SetKeyDown(VK_RBUTTON, false);
  PostMessage(hwnd, WM_RBUTTONUP, keys, at);
  PumpInput();
  PostMessage(hwnd, WM_CONTEXTMENU, hwnd.Value(),
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
  PumpInput();
  for (int vk : held) lumaro::user::SetKeyDown(vk, false);
}

}  // namespace lumaro::dialog
