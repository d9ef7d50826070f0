// The other process of the shared-object tests.
//   serve TITLE [QUEUE_LIMIT]   a window "ObjbusPeer"/TITLE that runs the commands
//                               sent to it as WM_COPYDATA text and records the
//                               trap messages (2000 and up) it receives
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/objbus/objbus.h"
#include "platform/windows.h"

namespace {

// Acts as a second process that a test drives through window messages. Serve makes the window and
// pumps its queue; PeerProc hands each WM_COPYDATA text to Run, which calls the library and
// returns the result as the message's answer. Trap messages arrive through the same window and
// gather in one list, which later commands count or read.
struct Trap {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};
std::vector<Trap> traps;
// Given to the library as the trap window, so the "trap" command needs Serve to have made it.
HWND self;

LRESULT Run(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  // Arguments left out stay 0, so "setint 7 5" excludes no window.
  unsigned long a = 0, b = 0, c = 0;
  std::string name;
  if (cmd == "reg") {
    in >> name >> a;
    return static_cast<LRESULT>(ObjRegisterObject(name.c_str(), static_cast<DWORD>(a)));
  }
  in >> a >> b >> c;
  DWORD r = static_cast<DWORD>(a);
  if (cmd == "unreg") return ObjUnregisterObject(r);
  if (cmd == "trap") return ObjSetTrapEventMsg(r, static_cast<WORD>(b), self, static_cast<UINT>(c), 0);
  if (cmd == "setint") return ObjSetValueInt(r, static_cast<LONG>(b), HWND::FromValue(static_cast<std::uint32_t>(c)));
  if (cmd == "lock") return ObjLockObject(r, "peer", nullptr);
  if (cmd == "unlock") return ObjUnlockObject(r, nullptr);
  if (cmd == "refs") return ObjGetRefs(r);
  if (cmd == "traps") {
    LRESULT n = 0;
    for (const Trap& t : traps) n += t.msg == a ? 1 : 0;
    return n;
  }
  // The second argument is a zero-based index among traps of that message only: after 2000, 2001,
  // 2000, "trapl 2000 1" reads the third.
  if (cmd == "trapl" || cmd == "trapw") {
    std::size_t seen = 0;
    for (const Trap& t : traps) {
      if (t.msg != a) continue;
      if (seen++ == b) return cmd == "trapl" ? t.lparam : static_cast<LRESULT>(t.wparam);
    }
    return -1;
  }
  return -100;
}

LRESULT CALLBACK PeerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    // Built from the given length, so the sender's text needs no terminating zero.
    return Run(std::string(static_cast<const char*>(cds->lpData), cds->cbData));
  }
  if (msg == 1999) {
    // Stop reading the queue, showing a window "stalled" once stopped.
    CreateWindow("ObjbusPeer", "stalled", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // A signal can end one pause, hence the loop.
    for (;;) pause();
  }
  // Ends below 0x8400, as WM_USER is 0x400.
  if (msg >= 2000 && msg < WM_USER + 0x8000) {
    traps.push_back({msg, wparam, lparam});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

int Serve(const char* title, std::size_t limit) {
  // Set before the window exists, so it holds from the first message; 0 keeps the default.
  if (limit) lumaro::user::SetMessageQueueLimit(limit);
  WNDCLASS wc{};
  wc.lpfnWndProc = PeerProc;
  wc.lpszClassName = "ObjbusPeer";
  RegisterClass(&wc);
  self = CreateWindow("ObjbusPeer", title, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (!self) return 10;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "serve") == 0) {
    // Text that is not a number also gives 0, which sets no limit.
    return Serve(argv[2], argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 0);
  }
  std::fprintf(stderr, "usage: objbus_test_peer serve TITLE [LIMIT]\n");
  return 64;
}
