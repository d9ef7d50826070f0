// The other process of the application-bar tests:
//   app_bar_peer EDGE THICKNESS   registers a bar of THICKNESS pixels on EDGE
//                                 (ABE_*), topmost, reserves it, and serves messages
//                                 until it is killed
#include <cstdlib>

#include "platform/shell/app_bar.h"
#include "platform/windows.h"

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  UINT edge = static_cast<UINT>(std::atoi(argv[1]));
  LONG thickness = std::atoi(argv[2]);
  HWND bar = CreateWindowEx(WS_EX_TOOLWINDOW, "Static", "peer bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr);
  APPBARDATA abd{};
  abd.cbSize = sizeof abd;
  abd.hWnd = bar;
  abd.uCallbackMessage = WM_USER + 24;
  if (!SHAppBarMessage(ABM_NEW, &abd)) return 2;
  abd.uEdge = edge;
  abd.rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SHAppBarMessage(ABM_QUERYPOS, &abd);
  if (edge == ABE_LEFT) abd.rc.right = abd.rc.left + thickness;
  if (edge == ABE_RIGHT) abd.rc.left = abd.rc.right - thickness;
  if (edge == ABE_TOP) abd.rc.bottom = abd.rc.top + thickness;
  if (edge == ABE_BOTTOM) abd.rc.top = abd.rc.bottom - thickness;
  SetWindowPos(bar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!SHAppBarMessage(ABM_SETPOS, &abd)) return 3;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  return 0;
}
