#include "platform/user/input.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/global_memory.h"
#include "platform/kernel/launch_log.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace {

thread_local HWND focus_window;
thread_local HWND active_window;
thread_local HWND capture_window;
std::atomic<int> beeps{0};
std::atomic<std::uint8_t> key_down[256];
// The toggle of each key (the low bit of GetKeyState: Num Lock, Scroll Lock on), flipped by each press.
std::atomic<std::uint8_t> key_toggled[256];
POINT cursor{0, 0};


// The US keyboard's punctuation keys: unshifted and shifted characters.
struct OemKey {
  unsigned vk;
  char plain;
  char shifted;
};
constexpr OemKey kOemKeys[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

std::vector<HWND> ChildrenOf(HWND parent) { return lumaro::user::WindowTable::Children(parent); }

void EnumDescendants(HWND parent, WNDENUMCHILDPROC proc, LPARAM lparam, bool& go_on) {
  for (HWND child : ChildrenOf(parent)) {
    if (!go_on) return;
    if (!proc(child, lparam)) {
      go_on = false;
      return;
    }
    EnumDescendants(child, proc, lparam, go_on);
  }
}

POINT ClientOrigin(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  lumaro::user::FrameMetrics f = lumaro::user::FrameOf(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)));
  return POINT{r.left + f.border, r.top + f.border + f.caption};
}

}  // namespace

HWND SetFocus(HWND hwnd) {
  HWND old = focus_window;
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  if (old == hwnd) return old;
  focus_window = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, hwnd.Value(), 0);
  // The window losing the focus may have moved it on.
  if (hwnd && focus_window == hwnd) SendMessage(hwnd, WM_SETFOCUS, old.Value(), 0);
  return old;
}

HWND SetCapture(HWND hwnd) {
  HWND old = GetCapture();
  capture_window = hwnd && IsWindow(hwnd) ? hwnd : HWND();
  // The window losing the mouse hears of it, with the one that takes it.
  if (old && old != capture_window) SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(capture_window.Value()));
  return old;
}

HWND GetCapture() {
  if (capture_window && !IsWindow(capture_window)) capture_window = nullptr;
  return capture_window;
}

BOOL ReleaseCapture() {
  HWND old = GetCapture();
  capture_window = nullptr;
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetFocus() {
  if (focus_window && !IsWindow(focus_window)) focus_window = nullptr;
  return focus_window;
}

HWND GetActiveWindow() {
  if (active_window && !IsWindow(active_window)) active_window = nullptr;
  return active_window;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  active_window = hwnd;
  return old;
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return static_cast<SHORT>((key_down[vk] ? 0x8000 : 0) | (key_toggled[vk] ? 1 : 0));
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL MessageBeep(UINT type) {
  ++beeps;
  // Beeps of every process reach the root's launch log, where tests hear them.
  lumaro::LaunchRecord record;
  record.call = "MessageBeep";
  record.result = TRUE;
  record.context = {{"type", std::to_string(type)}};
  lumaro::AppendLaunchRecord(record);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  cursor = POINT{x, y};
  return TRUE;
}

HWND GetWindow(HWND hwnd, UINT command) {
  if (!IsWindow(hwnd)) return nullptr;
  if (command == GW_CHILD) {
    auto kids = ChildrenOf(hwnd);
    return kids.empty() ? nullptr : kids.front();
  }
  if (command == GW_OWNER) return nullptr;
  // Top-level windows are each other's siblings, the topmost band first.
  auto siblings = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? ChildrenOf(GetParent(hwnd))
                                                              : lumaro::user::WindowTable::TopLevel();
  auto at = std::find(siblings.begin(), siblings.end(), hwnd);
  if (at == siblings.end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at + 1 == siblings.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == siblings.begin() ? nullptr : *(at - 1);
    default: return nullptr;
  }
}

BOOL EnumChildWindows(HWND parent, WNDENUMCHILDPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  bool go_on = true;
  EnumDescendants(parent, proc, lparam, go_on);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point || !IsWindow(hwnd)) return FALSE;
  POINT o = ClientOrigin(hwnd);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point || !IsWindow(hwnd)) return FALSE;
  POINT o = ClientOrigin(hwnd);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

namespace lumaro::user {

void SetKeyDown(int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  if (down && !key_down[vk]) key_toggled[vk] = key_toggled[vk] ? 0 : 1;
  key_down[vk] = down ? 1 : 0;
}

int BeepCount() { return beeps; }
void ResetBeepCount() { beeps = 0; }

char CharOfKey(unsigned vk, bool shift, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<char>(vk - 'A' + 1);
    return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  }
  if (ctrl) return vk == VK_RETURN ? '\n' : 0;
  if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
  if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) {
    return static_cast<char>(vk);
  }
  for (const auto& k : kOemKeys) {
    if (k.vk == vk) return shift ? k.shifted : k.plain;
  }
  return 0;
}

bool KeyOfChar(char c, unsigned* vk, bool* shift) {
  for (unsigned key = 0; key < 256; ++key) {
    for (bool s : {false, true}) {
      if (CharOfKey(key, s, false) == c && c != 0) {
        *vk = key;
        *shift = s;
        return true;
      }
    }
  }
  return false;
}

}  // namespace lumaro::user
