// The other process of the clipboard tests:
//   own TITLE        make a window "ClipboardPeer"/TITLE, own the clipboard with a
//                    promised CF_DIB, and run the message loop: WM_RENDERFORMAT renders
//                    kDib; WM_DESTROYCLIPBOARD prints "destroyed" and ends (exit 0)
//   ownstall TITLE   the same promise, then never read the queue
//   get OUT          write the clipboard's CF_DIB to the file OUT (exit 0), exit 3 when
//                    there is none
//   empty            empty the clipboard (exit 0)
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/global_memory.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/tests/clipboard_peer_protocol.h"
#include "platform/user/window.h"

namespace {

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_RENDERFORMAT: {
      if (wparam != CF_DIB) return 0;
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(clipboard_peer::kDib));
      std::memcpy(GlobalLock(block), clipboard_peer::kDib, sizeof(clipboard_peer::kDib));
      GlobalUnlock(block);
      if (!SetClipboardData(CF_DIB, block)) GlobalFree(block);
      return 0;
    }
    case WM_DESTROYCLIPBOARD:
      std::printf("destroyed\n");
      std::fflush(stdout);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

int Own(const char* title, bool stall) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = clipboard_peer::kClass;
  RegisterClass(&wc);
  HWND window = CreateWindow(clipboard_peer::kClass, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (!window || !OpenClipboard(window)) return 2;
  EmptyClipboard();
  SetClipboardData(CF_DIB, HANDLE());
  CloseClipboard();
  if (stall) {
    for (;;) pause();
  }
  MSG m;
  while (GetMessage(&m, HWND(), 0, 0)) DispatchMessage(&m);
  return 0;
}

int Get(const char* out) {
  if (!OpenClipboard(HWND())) return 2;
  HANDLE data = GetClipboardData(CF_DIB);
  int rc = 3;
  if (data) {
    FILE* f = std::fopen(out, "wb");
    if (f) {
      std::fwrite(GlobalLock(data), 1, GlobalSize(data), f);
      GlobalUnlock(data);
      std::fclose(f);
      rc = 0;
    }
  }
  CloseClipboard();
  return rc;
}

int Empty() {
  if (!OpenClipboard(HWND())) return 2;
  const BOOL emptied = EmptyClipboard();
  CloseClipboard();
  return emptied ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "own" && argc > 2) return Own(argv[2], false);
  if (mode == "ownstall" && argc > 2) return Own(argv[2], true);
  if (mode == "get" && argc > 2) return Get(argv[2]);
  if (mode == "empty") return Empty();
  std::fprintf(stderr, "usage: clipboard_peer own|ownstall TITLE | get OUT | empty\n");
  return 1;
}
