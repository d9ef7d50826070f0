// The other process of the cross-process message tests:
//   serve TITLE [QUEUE_LIMIT [STALL]]   make a window "UserTestPeer"/TITLE and run its
//                                       message loop (STALL: never read the queue)
//   stress TITLE SENDER COUNT           post COUNT numbered messages (every tenth also
//                                       sent) to the test's window TITLE
//   sendhang TITLE                      send kDouble(5) to the test's window TITLE and wait
//                                       for the answer (the test kills it meanwhile)
//   sendwhen TITLE GO MARKER            wait until the path GO exists, make the directory
//                                       MARKER, send kDouble(21) to the test's window TITLE:
//                                       exit 0 on the answer 42
//   greet TITLE MARKER                  create MARKER, wait for the test's window TITLE, then
//                                       post it kNumbered(7), broadcast kNumbered(8) and send it
//                                       kDouble(21): exit 0 when all arrived
//   child TITLE                         make a child window at (3, 4), 10 x 10, in the test's
//                                       window TITLE and run its message loop
//   movechild TITLE X Y                 move the first child of the test's window TITLE to
//                                       (X, Y) in its client area, keeping its size; exit 0
//   lateloop TITLE GO MARKER            make a window "UserTestPeer"/TITLE, wait until the path
//                                       GO exists, create MARKER, then run the message loop
//   props TITLE                         make a window TITLE with kPeerExStyle and the properties
//                                       kPeerProp (0x1234ABCD) and MAKEINTATOM(77) (5), run the loop
//   menus TITLE                         make a window TITLE with the peer's menu bar, run the loop
//   signal EVENT                        set the named event EVENT; exit 0 when it was there
//   register NAME...                    print the registered message number of each NAME
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/kernel/atoms.h"
#include "platform/kernel/event.h"
#include "platform/paint/paint.h"
#include "platform/user/mdi.h"
#include "platform/user/menus.h"
#include "platform/user/registered_messages.h"
#include "platform/user/window_props.h"
#include "platform/user/input.h"
#include "platform/user/modal_loop.h"
#include "platform/user/tests/peer_protocol.h"
#include "platform/user/window.h"

namespace {

long next_expected = 0;
bool in_order = true;
LRESULT sent_back_answer = -1;
HWND timer_target;
HWND told_of_closing;  // the window kCloseTelling named
int paints = 0;
RECT last_paint{};
HMENU menu_bar, edit_menu;
bool paste_enabled = false;
LRESULT menu_inits = 0;

LRESULT CALLBACK PeerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case peer::kNumbered:
      if (lparam != next_expected) in_order = false;
      next_expected = lparam + 1;
      return 0;
    case peer::kDouble:
      return static_cast<LRESULT>(wparam * 2);
    case peer::kDoubleLater:
      usleep(200000);
      return static_cast<LRESULT>(wparam * 2);
    case peer::kReport:
      return in_order ? next_expected : -1;
    case peer::kSendBack:
      sent_back_answer = SendMessage(HWND::FromValue(static_cast<std::uint32_t>(wparam)), peer::kDouble,
                                     static_cast<WPARAM>(lparam), 0);
      return 0;
    case peer::kSentBackAnswer:
      return sent_back_answer;
    case peer::kHang:
      for (;;) pause();
    case WM_COPYDATA: {
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
      const auto* p = static_cast<const unsigned char*>(cds->lpData);
      unsigned long sum = 0;
      for (DWORD i = 0; i < cds->cbData; ++i) sum += p[i] * (i % 7 + 1);
      return static_cast<LRESULT>(cds->dwData ^ (sum << 16) ^ cds->cbData);
    }
    case WM_WININICHANGE:
      return lparam ? static_cast<LRESULT>(std::strlen(reinterpret_cast<const char*>(lparam))) : -1;
    case peer::kStartTimer:
      timer_target = HWND::FromValue(static_cast<std::uint32_t>(lparam));
      return static_cast<LRESULT>(SetTimer(hwnd, 77, static_cast<UINT>(wparam), nullptr));
    case WM_TIMER:
      KillTimer(hwnd, 77);
      PostMessage(timer_target, peer::kNumbered, 99, 0);
      return 0;
    case peer::kQuit:
      PostQuitMessage(3);
      return 0;
    case peer::kCloseTelling:
      told_of_closing = HWND::FromValue(static_cast<std::uint32_t>(wparam));
      DestroyWindow(hwnd);
      return 0;
    case peer::kShowForPaint:
      ShowWindow(hwnd, SW_SHOW);
      ValidateRect(hwnd, nullptr);
      paints = 0;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      last_paint = ps.rcPaint;
      ++paints;
      EndPaint(hwnd, &ps);
      return 0;
    }
    case peer::kPaints:
      return paints;
    case peer::kLastPaint:
      return last_paint.left | last_paint.top << 8 | last_paint.right << 16 | last_paint.bottom << 24;
    case peer::kRemovePeerProp:
      return static_cast<LRESULT>(RemoveProp(hwnd, peer::kPeerProp).Value());
    case peer::kReadProp:
      return static_cast<LRESULT>(
          GetProp(HWND::FromValue(static_cast<std::uint32_t>(wparam)), peer::kHomeProp).Value());
    case peer::kSetPasteEnabled:
      paste_enabled = wparam != 0;
      return 0;
    case WM_INITMENU:
    case WM_INITMENUPOPUP: {
      HMENU named = HMENU::FromValue(static_cast<std::uint32_t>(wparam));
      bool own = named == (msg == WM_INITMENU ? menu_bar : edit_menu);
      if (menu_inits >= 0) menu_inits = own ? menu_inits + 1 : -1;
      if (msg == WM_INITMENUPOPUP && own)
        EnableMenuItem(edit_menu, peer::kPasteCommand, paste_enabled ? MF_ENABLED : MF_GRAYED);
      return 0;
    }
    case peer::kMenuInits:
      return menu_inits;
    case peer::kDestroySelf:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      if (told_of_closing) SendMessage(told_of_closing, peer::kClosing, static_cast<WPARAM>(hwnd.Value()), 0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

bool RegisterPeerClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = PeerProc;
  wc.lpszClassName = peer::kClass;
  return RegisterClass(&wc) != 0;
}

int RunLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int Serve(const char* title, std::size_t limit, bool stall) {
  if (limit) lumaro::user::SetMessageQueueLimit(limit);
  if (!RegisterPeerClass()) return 10;
  HWND hwnd = CreateWindow(peer::kClass, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return 11;
  if (stall) {
    for (;;) pause();
  }
  return RunLoop();
}

int Stress(const char* title, int sender, int count) {
  HWND target = nullptr;
  for (int i = 0; i < 500 && !target; ++i) {
    target = FindWindow(peer::kTestClass, title);
    if (!target) usleep(10000);
  }
  if (!target) return 20;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) {
      DWORD_PTR answer = 0;
      if (!SendMessageTimeout(target, peer::kDouble, static_cast<WPARAM>(i), sender, SMTO_NORMAL, 20000, &answer) ||
          answer != static_cast<DWORD_PTR>(2 * i)) {
        return 21;
      }
    }
    // A full queue refuses the post: wait a little and post again.
    int tries = 0;
    while (!PostMessage(target, peer::kNumbered, static_cast<WPARAM>(sender), i)) {
      if (!IsWindow(target) || ++tries > 5000) return 22;
      usleep(1000);
    }
  }
  return 0;
}

HWND TestWindow(const char* title) {
  HWND target = nullptr;
  for (int i = 0; i < 20000 && !target; ++i) {
    target = FindWindow(peer::kTestClass, title);
    if (!target) usleep(1000);
  }
  return target;
}

int SendHang(const char* title) {
  HWND target = TestWindow(title);
  if (!target) return 20;
  SendMessage(target, peer::kDouble, 5, 0);
  return 0;
}

int SendWhen(const char* title, const char* go, const char* marker) {
  HWND target = TestWindow(title);
  if (!target) return 20;
  while (access(go, F_OK) != 0) usleep(1000);
  if (mkdir(marker, 0700) != 0) return 21;
  DWORD_PTR answer = 0;
  if (!SendMessageTimeout(target, peer::kDouble, 21, 0, SMTO_NORMAL, 20000, &answer)) return 31;
  return answer == 42 ? 0 : 32;
}

int Greet(const char* title, const char* marker) {
  std::FILE* f = std::fopen(marker, "w");
  if (f) std::fclose(f);
  HWND target = TestWindow(title);
  if (!target) return 20;
  if (!PostMessage(target, peer::kNumbered, 7, 0)) return 30;
  PostMessage(HWND_BROADCAST, peer::kNumbered, 8, 0);
  DWORD_PTR answer = 0;
  if (!SendMessageTimeout(target, peer::kDouble, 21, 0, SMTO_NORMAL, 20000, &answer) || answer != 42) return 31;
  return 0;
}

int Child(const char* title) {
  HWND parent = TestWindow(title);
  if (!parent) return 20;
  if (!RegisterPeerClass()) return 10;
  if (!CreateWindow(peer::kClass, "inner", WS_CHILD | WS_VISIBLE, 3, 4, 10, 10, parent, nullptr, nullptr, nullptr)) {
    return 11;
  }
  return RunLoop();
}

int MoveChild(const char* title, int x, int y) {
  HWND parent = TestWindow(title);
  if (!parent) return 20;
  HWND child = GetWindow(parent, GW_CHILD);
  RECT r{};
  if (!child || !GetWindowRect(child, &r)) return 21;
  return MoveWindow(child, x, y, r.right - r.left, r.bottom - r.top, TRUE) ? 0 : 22;
}

int LateLoop(const char* title, const char* go, const char* marker) {
  if (!RegisterPeerClass()) return 10;
  if (!CreateWindow(peer::kClass, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) return 11;
  while (access(go, F_OK) != 0) usleep(1000);
  std::FILE* f = std::fopen(marker, "w");
  if (f) std::fclose(f);
  return RunLoop();
}

HWND PeerWindow(const char* title) {
  if (!RegisterPeerClass()) return nullptr;
  return CreateWindow(peer::kClass, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

int Props(const char* title) {
  HWND hwnd = PeerWindow(title);
  if (!hwnd) return 11;
  SetWindowLong(hwnd, GWL_EXSTYLE, GetWindowLong(hwnd, GWL_EXSTYLE) | static_cast<LONG>(peer::kPeerExStyle));
  if (!SetProp(hwnd, peer::kPeerProp, HANDLE::FromValue(0x1234ABCDu)) ||
      !SetProp(hwnd, MAKEINTATOM(77), HANDLE::FromValue(5))) {
    return 12;
  }
  return RunLoop();
}

int Menus(const char* title) {
  HWND hwnd = PeerWindow(title);
  if (!hwnd) return 11;
  HMENU file = CreatePopupMenu(), more = CreatePopupMenu();
  edit_menu = CreatePopupMenu();
  menu_bar = CreateMenu();
  AppendMenu(file, MF_STRING, 100, "&Open");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, 101, "E&xit");
  AppendMenu(more, MF_STRING | MF_CHECKED, 300, "Deep");
  AppendMenu(edit_menu, MF_STRING, 200, "&Copy\tCtrl+C");
  AppendMenu(edit_menu, MF_STRING | MF_GRAYED, peer::kPasteCommand, "&Paste\tCtrl+V");
  AppendMenu(edit_menu, MF_POPUP, more.Value(), "&More");
  AppendMenu(menu_bar, MF_POPUP, file.Value(), "&File");
  AppendMenu(menu_bar, MF_POPUP, edit_menu.Value(), "&Edit");
  if (!SetMenu(hwnd, menu_bar)) return 12;
  return RunLoop();
}

int Signal(const char* name) {
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, name);
  if (!event) return 20;
  BOOL set = SetEvent(event);
  CloseHandle(event);
  return set ? 0 : 21;
}

int Register(int count, char** names) {
  for (int i = 0; i < count; ++i) std::printf("%u\n", RegisterWindowMessage(names[i]));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "serve") == 0) {
    std::size_t limit = argc >= 4 ? std::strtoul(argv[3], nullptr, 10) : 0;
    return Serve(argv[2], limit, argc >= 5);
  }
  if (argc == 4 && std::strcmp(argv[1], "greet") == 0) return Greet(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "sendhang") == 0) return SendHang(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "child") == 0) return Child(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "movechild") == 0) return MoveChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (argc == 5 && std::strcmp(argv[1], "lateloop") == 0) return LateLoop(argv[2], argv[3], argv[4]);
  if (argc == 3 && std::strcmp(argv[1], "props") == 0) return Props(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "menus") == 0) return Menus(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "signal") == 0) return Signal(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "register") == 0) return Register(argc - 2, argv + 2);
  if (argc == 5 && std::strcmp(argv[1], "sendwhen") == 0) return SendWhen(argv[2], argv[3], argv[4]);
  if (argc == 5 && std::strcmp(argv[1], "stress") == 0) {
    return Stress(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  std::fprintf(stderr,
               "usage: user_test_peer serve TITLE [LIMIT [STALL]] | stress TITLE SENDER COUNT | greet TITLE MARKER\n"
               "       | sendhang TITLE | sendwhen TITLE GO MARKER\n");
  return 64;
}
