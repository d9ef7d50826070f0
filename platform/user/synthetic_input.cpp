// keybd_event and SendInput: key messages posted to the calling thread's
// focus window, each with the key state it brings, which GetKeyState shows
// once the thread takes that message.
#include "platform/user/synthetic_input.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/kernel/error.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// A posted key message whose state change waits for the thread to take it.
struct PendingKey {
  MSG msg;
  int vk;
  bool down;
};

struct PendingKeys {
  std::mutex mu;
  std::deque<PendingKey> keys;
  std::atomic<std::size_t> count{0};
  // The keys as pressed so far, taken or not: the previous-state bit and
  // Alt's say in the message kind.
  bool pressed[256] = {};
};

// Lives as long as the process: messages may be taken until its last moment.
PendingKeys& Pending() {
  static auto* pending = new PendingKeys;
  return *pending;
}

int GenericKey(int vk) {
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) return VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) return VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) return VK_MENU;
  return vk;
}

void Apply(int vk, bool down) {
  lumaro::user::SetKeyDown(vk, down);
  int generic = GenericKey(vk);
  if (generic != vk) lumaro::user::SetKeyDown(generic, down);
}

// A key whose window went before its thread took the message takes effect
// now, so that no key stays held for ever. Called with the lock held.
void SettleGoneWindows(PendingKeys& p) {
  for (auto it = p.keys.begin(); it != p.keys.end();) {
    if (IsWindow(it->msg.hwnd)) {
      ++it;
      continue;
    }
    Apply(it->vk, it->down);
    it = p.keys.erase(it);
  }
  p.count.store(p.keys.size());
}

bool InsertKey(int vk, unsigned scan, DWORD flags) {
  if (vk <= 0 || vk > 255) return false;
  bool up = (flags & KEYEVENTF_KEYUP) != 0;
  PendingKeys& p = Pending();
  std::lock_guard<std::mutex> lock(p.mu);
  SettleGoneWindows(p);
  int key = GenericKey(vk);
  bool was_down = p.pressed[key];
  p.pressed[vk] = p.pressed[key] = !up;
  bool alt = p.pressed[VK_MENU] || key == VK_MENU;
  bool system = alt && !p.pressed[VK_CONTROL];
  LPARAM lparam = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (flags & KEYEVENTF_EXTENDEDKEY) lparam |= LPARAM{1} << 24;
  if (system) lparam |= LPARAM{1} << 29;  // the context code: Alt held
  if (up || was_down) lparam |= LPARAM{1} << 30;
  if (up) lparam |= LPARAM{1} << 31;
  UINT message = up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  MSG msg{target, message, static_cast<WPARAM>(key), lparam, 0, {0, 0}};
  if (!target || !PostMessage(target, message, msg.wParam, lparam)) {
    Apply(vk, !up);  // no window takes it: the state changes at once
    return true;
  }
  p.keys.push_back(PendingKey{msg, vk, !up});
  p.count.store(p.keys.size());
  return true;
}

}  // namespace

void keybd_event(BYTE virtual_key, BYTE scan, DWORD flags, ULONG_PTR) {
  InsertKey(virtual_key, scan, flags & ~KEYEVENTF_UNICODE);
}

UINT SendInput(UINT count, LPINPUT inputs, int size) {
  if (size != static_cast<int>(sizeof(INPUT)) || (count > 0 && !inputs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT inserted = 0;
  for (UINT i = 0; i < count; ++i) {
    if (inputs[i].type != INPUT_KEYBOARD || (inputs[i].ki.dwFlags & KEYEVENTF_UNICODE)) continue;
    const KEYBDINPUT& k = inputs[i].ki;
    int vk = k.wVk;
    if (k.dwFlags & KEYEVENTF_SCANCODE) vk = static_cast<int>(MapVirtualKey(k.wScan & 0xFF, MAPVK_VSC_TO_VK));
    if (InsertKey(vk, k.wScan, k.dwFlags)) ++inserted;
  }
  return inserted;
}

namespace lumaro::user {

void NoteMessageTaken(const MSG& msg) {
  PendingKeys& p = Pending();
  if (p.count.load(std::memory_order_relaxed) == 0) return;
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_SYSKEYDOWN &&
      msg.message != WM_SYSKEYUP)
    return;
  std::lock_guard<std::mutex> lock(p.mu);
  for (auto it = p.keys.begin(); it != p.keys.end(); ++it) {
    const MSG& m = it->msg;
    if (m.hwnd != msg.hwnd || m.message != msg.message || m.wParam != msg.wParam || m.lParam != msg.lParam) continue;
    Apply(it->vk, it->down);
    p.keys.erase(it);
    break;
  }
  p.count.store(p.keys.size());
}

}  // namespace lumaro::user
