// A program with one window that has its own vertical scroll bar, for the
// display tests. It prints, a line at a time:
//   "shown DX DY TX TY"   once shown: the middles of the bar's down arrow and
//                         of its thumb, from the window's corner
//   "scrolled CODE POS"   for each WM_VSCROLL (request and position), after
//                         moving its position as a program does
// Usage: display_scroll_peer
#include <cstdio>

#include "platform/gdi/gdi.h"
#include "platform/paint/paint.h"
#include "platform/user/message.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window.h"

namespace {

LRESULT CALLBACK ScrollPeerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_VSCROLL) {
    int code = LOWORD(wparam);
    int pos = static_cast<short>(HIWORD(wparam));
    if (code == SB_LINEDOWN) SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + 1, TRUE);
    if (code == SB_THUMBPOSITION) SetScrollPos(hwnd, SB_VERT, pos, TRUE);
    std::printf("scrolled %d %d\n", code, pos);
    std::fflush(stdout);
    return 0;
  }
  if (msg == WM_CLOSE) {
    DestroyWindow(hwnd);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

}  // namespace

int main() {
  WNDCLASS wc{};
  wc.lpfnWndProc = ScrollPeerProc;
  wc.lpszClassName = "ScrollPeer";
  if (!RegisterClass(&wc)) return 3;
  HWND hwnd = CreateWindowEx(0, "ScrollPeer", "Scroll Test", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VSCROLL, 20, 20,
                             220, 240, HWND(), HMENU(), HINSTANCE(), nullptr);
  if (!hwnd) return 4;
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
  ShowWindow(hwnd, SW_SHOW);
  RECT bar = lumaro::user::ScrollBarRect(hwnd, SB_VERT), thumb = lumaro::user::ScrollThumbRect(hwnd, SB_VERT);
  std::printf("shown %ld %ld %ld %ld\n", static_cast<long>((bar.left + bar.right) / 2), static_cast<long>(bar.bottom - 8),
              static_cast<long>((thumb.left + thumb.right) / 2), static_cast<long>((thumb.top + thumb.bottom) / 2));
  std::fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
