// Hooks set in this process and run on its own sends and windows, and
// synthetic key input with the US layout. Between processes:
// apps/keyhook/tests/copy_to_hooks_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/threads.h"
#include "platform/testing/test_root.h"
#include "platform/user/hooks.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/synthetic_input.h"
#include "platform/user/window.h"

namespace {

std::vector<std::string> calls;
HHOOK first_hook, second_hook;
bool second_passes_on = true;

LRESULT CALLBACK FirstHook(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  calls.push_back("first " + std::to_string(sent->message) + " " + std::to_string(wparam));
  return CallNextHookEx(first_hook, code, wparam, lparam);
}

LRESULT CALLBACK SecondHook(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  calls.push_back("second " + std::to_string(sent->message) + " " + std::to_string(sent->wParam) + " " +
                  std::to_string(sent->lParam));
  return second_passes_on ? CallNextHookEx(second_hook, code, wparam, lparam) : 0;
}

LRESULT CALLBACK ShellHook(int code, WPARAM wparam, LPARAM lparam) {
  calls.push_back("shell " + std::to_string(code) + " " + std::to_string(wparam) + " " + std::to_string(lparam));
  return CallNextHookEx(HHOOK(), code, wparam, lparam);
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_USER + 1) calls.push_back("window " + std::to_string(wparam));
  if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %u %08lx%s", msg == WM_KEYDOWN ? "down" : msg == WM_KEYUP ? "up" : "sys",
                  static_cast<unsigned>(wparam), static_cast<unsigned long>(lparam & 0xFFFFFFFF),
                  GetKeyState(VK_CONTROL) < 0 ? " ctrl" : "");
    calls.push_back(text);
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class Hooks : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    calls.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "HooksTest";
    RegisterClass(&wc);
  }
  static HWND Make(const char* title, DWORD style = 0, HWND parent = nullptr) {
    return CreateWindow("HooksTest", title, style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  }
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  HMODULE program_ = GetModuleHandle(nullptr);
};

TEST_F(Hooks, RefusedHooksSayWhy) {
  struct Case {
    const char* what;
    int id;
    HOOKPROC proc;
    bool module;
    DWORD thread;
    DWORD error;
  };
  const Case cases[] = {
      {"a kind not kept", 2 /* WH_KEYBOARD */, FirstHook, true, 0, ERROR_INVALID_HOOK_FILTER},
      {"a hook of one thread", WH_CALLWNDPROC, FirstHook, true, GetCurrentThreadId(), ERROR_INVALID_PARAMETER},
      {"no module", WH_CALLWNDPROC, FirstHook, false, 0, ERROR_HOOK_NEEDS_HMOD},
      {"no procedure", WH_SHELL, nullptr, true, 0, ERROR_INVALID_FILTER_PROC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_FALSE(SetWindowsHookEx(c.id, c.proc, c.module ? program_ : HMODULE(), c.thread));
    EXPECT_EQ(GetLastError(), c.error);
  }
  // A procedure outside the module named.
  HMODULE platform = lumaro::ModuleOfAddress(reinterpret_cast<const void*>(&SetWindowsHookEx));
  SetLastError(0);
  EXPECT_FALSE(SetWindowsHookEx(WH_CALLWNDPROC, FirstHook, platform, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FILTER_PROC);
  SetLastError(0);
  EXPECT_FALSE(UnhookWindowsHookEx(HHOOK::FromValue(12345)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_HANDLE);
}

TEST_F(Hooks, TheLaterHookRunsFirstBeforeTheWindowAndPassesTheCallOn) {
  HWND hwnd = Make("w");
  first_hook = SetWindowsHookEx(WH_CALLWNDPROC, FirstHook, program_, 0);
  second_hook = SetWindowsHookEx(WH_CALLWNDPROC, SecondHook, program_, 0);
  ASSERT_TRUE(first_hook && second_hook);
  EXPECT_TRUE(lumaro::user::IsHookSet(first_hook));
  SendMessage(hwnd, WM_USER + 1, 7, 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"second 1025 7 9", "first 1025 1", "window 7"}));

  calls.clear();
  second_passes_on = false;  // a hook that keeps the call ends the chain; the window still gets it
  SendMessage(hwnd, WM_USER + 1, 8, 0);
  second_passes_on = true;
  EXPECT_EQ(calls, (std::vector<std::string>{"second 1025 8 0", "window 8"}));

  calls.clear();
  EXPECT_TRUE(UnhookWindowsHookEx(second_hook));
  EXPECT_FALSE(UnhookWindowsHookEx(second_hook));
  EXPECT_FALSE(lumaro::user::IsHookSet(second_hook));
  SendMessage(hwnd, WM_USER + 1, 3, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1025 1", "window 3"}));

  calls.clear();
  EXPECT_TRUE(UnhookWindowsHookEx(first_hook));
  PostMessage(hwnd, WM_USER + 1, 4, 0);  // a posted message is no send: no hook either way
  Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"window 4"}));
  DestroyWindow(hwnd);
}

TEST_F(Hooks, ShellHooksHearOfTopLevelWindowsOnly) {
  HHOOK hook = SetWindowsHookEx(WH_SHELL, ShellHook, program_, 0);
  ASSERT_TRUE(hook);
  HWND top = Make("top");
  HWND child = Make("child", WS_CHILD, top);
  HWND owned = Make("owned", WS_POPUP, top);
  DestroyWindow(child);
  DestroyWindow(owned);
  DestroyWindow(top);
  std::string pid = std::to_string(GetCurrentProcessId());
  EXPECT_EQ(calls, (std::vector<std::string>{"shell 1 " + std::to_string(top.Value()) + " " + pid,
                                             "shell 2 " + std::to_string(top.Value()) + " " + pid}));
  UnhookWindowsHookEx(hook);
}

TEST_F(Hooks, SyntheticKeysReachTheFocusWindowWithTheirStateWhenTaken) {
  HWND hwnd = Make("keys");
  SetFocus(hwnd);
  BYTE ctrl_scan = static_cast<BYTE>(MapVirtualKey(VK_CONTROL, MAPVK_VK_TO_VSC));
  keybd_event(VK_CONTROL, ctrl_scan, 0, 0);
  keybd_event('V', 0x2F, 0, 0);
  keybd_event('V', 0x2F, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, ctrl_scan, KEYEVENTF_KEYUP, 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // not yet taken
  Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"down 17 001d0001 ctrl", "down 86 002f0001 ctrl",
                                             "up 86 c02f0001 ctrl", "up 17 c01d0001"}));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);

  calls.clear();
  INPUT inputs[3] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = VK_ESCAPE;
  inputs[1].type = INPUT_MOUSE;  // no mouse: not inserted
  inputs[2].type = INPUT_KEYBOARD;
  inputs[2].ki.wScan = 0x01;
  inputs[2].ki.dwFlags = KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP;
  EXPECT_EQ(SendInput(3, inputs, static_cast<int>(sizeof(INPUT))), 2u);
  EXPECT_EQ(SendInput(1, inputs, static_cast<int>(sizeof(INPUT)) - 1), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  keybd_event(VK_MENU, 0x38, 0, 0);  // Alt held: system keys
  keybd_event('F', 0x21, 0, 0);
  keybd_event(VK_MENU, 0x38, KEYEVENTF_KEYUP, 0);
  Pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"down 27 00000001", "up 27 c0010001", "sys 18 20380001",
                                             "sys 70 20210001", "sys 18 e0380001"}));
  DestroyWindow(hwnd);
}

TEST_F(Hooks, TheUsLayoutMapsKeysScanCodesAndCharacters) {
  EXPECT_EQ(VkKeyScan('v'), 'V');
  EXPECT_EQ(VkKeyScan('V'), 0x0100 | 'V');
  EXPECT_EQ(VkKeyScan('?'), 0x0100 | VK_OEM_2);
  EXPECT_EQ(VkKeyScan('\x16'), 0x0200 | 'V');  // Ctrl+V's character
  EXPECT_EQ(VkKeyScan('\xE9'), -1);
  struct Case {
    UINT code, type, answer;
  };
  const Case cases[] = {
      {VK_CONTROL, MAPVK_VK_TO_VSC, 0x1D}, {'V', MAPVK_VK_TO_VSC, 0x2F},       {VK_ESCAPE, MAPVK_VK_TO_VSC, 0x01},
      {VK_LEFT, MAPVK_VK_TO_VSC, 0x4B},    {0x2F, MAPVK_VSC_TO_VK, 'V'},        {0x36, MAPVK_VSC_TO_VK, VK_SHIFT},
      {0x2A, MAPVK_VSC_TO_VK_EX, VK_LSHIFT}, {0x4B, MAPVK_VSC_TO_VK, VK_LEFT}, {'V', MAPVK_VK_TO_CHAR, 'V'},
      {VK_OEM_2, MAPVK_VK_TO_CHAR, '/'},   {0x6A, MAPVK_VK_TO_CHAR, '*'},       {0xFF, MAPVK_VK_TO_VSC, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MapVirtualKey(c.code, c.type), c.answer) << c.code << " " << c.type;
}

}  // namespace
