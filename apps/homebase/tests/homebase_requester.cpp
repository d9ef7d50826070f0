// A requester of homebase's start window: a window that posts (or sends)
// one request and logs every message of WM_USER and above it receives, as
// "got MSG WPARAM LPARAM", in its test log (requester_log.h).
//   homebase_requester NAME MSG [REPLY] [--send] [--lparam N] [--close-at-once]
// REPLY (default 4000) is the message wanted back; --lparam N posts
// wParam 0 and lParam N instead (3040's status); --send sends the request
// and logs "returned R"; --close-at-once destroys the window right after
// the request and waits 2 s of the root clock. It ends at WM_CLOSE.
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/homebase/tests/requester_log.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

std::string log_name;

LRESULT CALLBACK RequesterProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= WM_USER)
    homebase::test::AppendTestLog(log_name, "got " + std::to_string(msg) + " " + std::to_string(wparam) + " " +
                                                std::to_string(static_cast<long long>(lparam)));
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  log_name = argv[1];
  UINT request = static_cast<UINT>(std::atoi(argv[2]));
  UINT reply = 4000;
  bool send = false, close_at_once = false, status = false;
  long long lparam_value = 0;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--send")) send = true;
    else if (!std::strcmp(argv[i], "--close-at-once")) close_at_once = true;
    else if (!std::strcmp(argv[i], "--lparam") && i + 1 < argc) status = true, lparam_value = std::atoll(argv[++i]);
    else reply = static_cast<UINT>(std::atoi(argv[i]));
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = RequesterProc;
  wc.lpszClassName = "HomebaseRequester";
  RegisterClass(&wc);
  HWND self = CreateWindow("HomebaseRequester", log_name.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
  HWND start = FindWindow("QXLStartClass05", "QXLStartWindow");
  if (!self || !start) {
    homebase::test::AppendTestLog(log_name, "no start window");
    return 1;
  }
  WPARAM wparam = status ? 0 : self.Value();
  LPARAM lparam = status ? static_cast<LPARAM>(lparam_value) : static_cast<LPARAM>(reply);
  if (send) {
    LRESULT r = SendMessage(start, request, wparam, lparam);
    homebase::test::AppendTestLog(log_name, "returned " + std::to_string(static_cast<long long>(r)));
  } else {
    PostMessage(start, request, wparam, lparam);
    homebase::test::AppendTestLog(log_name, "posted");
  }
  if (close_at_once) {
    DestroyWindow(self);
    Sleep(2000);
    homebase::test::AppendTestLog(log_name, "ended");
    return 0;
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  homebase::test::AppendTestLog(log_name, "ended");
  return 0;
}
