// A program for the Copy To list's tests: one visible top-level window for
// each title on its command line ("-d:" before a title makes that window
// disabled, as a program's own dialog leaves it), or one "Untitled" window
// without any; a window closes on WM_CLOSE and the program ends with its
// last window.
#include <string>

#include "platform/windows.h"

namespace {

int open_windows = 0;

LRESULT CALLBACK ListedProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY && --open_windows == 0) PostQuitMessage(0);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  WNDCLASS cls{};
  cls.lpfnWndProc = ListedProc;
  cls.lpszClassName = "CopyToListed";
  RegisterClass(&cls);
  for (int i = argc > 1 ? 1 : 0; i < argc; ++i) {
    std::string title = argc > 1 ? argv[i] : "Untitled";
    const bool disabled = title.rfind("-d:", 0) == 0;
    if (disabled) title.erase(0, 3);
    HWND window = CreateWindowEx(0, "CopyToListed", title.c_str(),
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE | (disabled ? WS_DISABLED : 0), 40 * i, 40 * i,
                                 200, 120, nullptr, nullptr, nullptr, nullptr);
    if (window) ++open_windows;
  }
  if (open_windows == 0) return 1;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
