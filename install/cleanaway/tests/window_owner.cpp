// A program of the suite as the uninstall sees it: a top-level window of
// the class named by argv[1] and a message loop that ends with WM_QUIT.
#include <cstdio>

#include "platform/user/message.h"
#include "platform/user/window.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = argv[1];
  if (!RegisterClass(&wc)) return 3;
  HWND window = CreateWindowEx(0, argv[1], argv[1], 0, 0, 0, 100, 100, HWND(), HMENU(), HINSTANCE(), nullptr);
  if (!window) return 4;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
  return 0;
}
