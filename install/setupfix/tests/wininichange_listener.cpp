// A top-level window of another process that writes the section named by
// the WM_WININICHANGE it receives to the host file argv[1], then ends.
#include <fstream>
#include <string>

#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

const char* g_out = nullptr;

LRESULT CALLBACK ListenerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_WININICHANGE) {
    std::ofstream(g_out) << (lparam ? reinterpret_cast<const char*>(lparam) : "(none)") << "\n";
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  g_out = argv[1];
  WNDCLASS wc{};
  wc.lpfnWndProc = ListenerProc;
  wc.lpszClassName = "SetupfixListener";
  if (!RegisterClass(&wc)) return 3;
  if (!CreateWindowEx(0, "SetupfixListener", "", 0, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr)) return 4;
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
  return 0;
}
