// The main program's hidden window, stood in for (start_window_standin.h).
//   start_window_standin [refuse]
#include <cstdio>
#include <string>

#include "devgate/tests/start_window_standin.h"
#include "platform/windows.h"

namespace {

// Each message is logged before it is answered, so a requester that has its reply can already find
// the request in the log. main sets this flag before the window exists; afterwards it is only
// read.
bool refuse = false;

void Record(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Closed again after each message, so a reader sees the line at once; if the log can't be
  // opened, the answer still goes out.
  std::FILE* log = std::fopen(devgate::test::StartWindowLogPath().c_str(), "a");
  if (!log) return;
  std::fprintf(log, "%u %llu %lld\n", msg, static_cast<unsigned long long>(wparam), static_cast<long long>(lparam));
  std::fclose(log);
}

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg < WM_USER) return DefWindowProc(hwnd, msg, wparam, lparam);
  Record(msg, wparam, lparam);
  switch (msg) {
    case 3024: case 3026: case 3028: case 3030: case 3036:
      // A request 3024 with lParam 5000 gets message 5000 posted to the window in wParam.
      PostMessage(HWND::FromValue(static_cast<std::uint32_t>(wparam)), static_cast<UINT>(lparam), refuse ? 0 : 1, 0);
      break;
    case 3037:
      // Posted, so 3039 comes back through the loop and is logged after 3037.
      PostMessage(hwnd, 3039, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  refuse = argc > 1 && std::string(argv[1]) == "refuse";
  WNDCLASS wc{};
  wc.lpfnWndProc = StartWindowProc;
  wc.lpszClassName = devgate::test::kStartWindowClass;
  RegisterClass(&wc);
  CreateWindow(devgate::test::kStartWindowClass, devgate::test::kStartWindowTitle, 0, 0, 0, 10, 10, nullptr, nullptr,
               nullptr, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}
