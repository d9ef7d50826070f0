// The paste and Esc hook: installed once for the root, it watches every sent
// message and presses keys in the thread of the target window.
#include "apps/keyhook/keyhook.h"

#include "apps/keyhook/keyhook_section.h"
#include "platform/base/byte_order.h"
#include "platform/user/hooks.h"
#include "platform/user/input.h"
#include "platform/user/synthetic_input.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"

namespace keyhook {
namespace {

using lumaro::LoadLE32;
using lumaro::StoreLE32;

void PressKey(BYTE vk, DWORD flags) { keybd_event(vk, static_cast<BYTE>(MapVirtualKey(vk, MAPVK_VK_TO_VSC)), flags, 0); }

void PressPaste(HWND target) {
  if (IsIconic(target)) ShowWindow(target, SW_RESTORE);
  SetForegroundWindow(target);
  BYTE v = LOBYTE(static_cast<WORD>(VkKeyScan('v')));
  PressKey(VK_CONTROL, 0);
  PressKey(v, 0);
  PressKey(v, KEYEVENTF_KEYUP);
  PressKey(VK_CONTROL, KEYEVENTF_KEYUP);
}

void PressEsc() {
  PressKey(VK_ESCAPE, 0);
  PressKey(VK_ESCAPE, KEYEVENTF_KEYUP);
}

LRESULT CALLBACK CallWndProc(int code, WPARAM wparam, LPARAM lparam) {
  const std::uint8_t* s = Section().Bytes();
  HHOOK hook = s ? HHOOK::FromValue(LoadLE32(s + kHookAt)) : HHOOK();
  if (code == HC_ACTION && s && lparam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
    HWND target = HWND::FromValue(LoadLE32(s + kTargetAt));
    UINT paste = LoadLE32(s + kPasteMessageAt);
    UINT esc = LoadLE32(s + kEscMessageAt);
    if (target && sent->hwnd == target) {
      if (paste != 0 && sent->message == paste) {
        PressPaste(target);
      } else if (esc != 0 && sent->message == esc) {
        PressEsc();
      }
    }
  }
  return CallNextHookEx(hook, code, wparam, lparam);
}

BOOL Install(HWND target, UINT message, std::size_t message_at) {
  lumaro::user::HookLibrarySection::Lock lock(Section());
  std::uint8_t* s = lock.bytes();
  if (!s) return FALSE;
  // One stored hook serves every install: a second hook would run beside the
  // first on every sent message and could never be removed. A handle whose
  // hook went with its process counts as none.
  if (!Section().StoredLiveHook(s, kHookAt)) {
    HHOOK hook = Section().SetHook(WH_CALLWNDPROC, CallWndProc);
    StoreLE32(s + kHookAt, hook.Value());
    if (!hook) return FALSE;
  }
  StoreLE32(s + kTargetAt, target.Value());
  StoreLE32(s + message_at, message);
  return TRUE;
}

BOOL Uninstall() {
  lumaro::user::HookLibrarySection::Lock lock(Section());
  return lock.bytes() ? Section().RemoveStoredHook(lock.bytes(), kHookAt) : FALSE;
}

}  // namespace

lumaro::user::HookLibrarySection& Section() {
  static auto* section = new lumaro::user::HookLibrarySection(kSectionName, kSectionSize, kModuleAt, kAttachedAt,
                                                              reinterpret_cast<const void*>(&CallWndProc));
  return *section;
}

}  // namespace keyhook

BOOL WINAPI InstallPasteHook(HWND target, UINT message) {
  return keyhook::Install(target, message, keyhook::kPasteMessageAt);
}

BOOL WINAPI InstallEscHook(HWND target, UINT message) { return keyhook::Install(target, message, keyhook::kEscMessageAt); }

BOOL WINAPI UninstallPasteHook() { return keyhook::Uninstall(); }

BOOL WINAPI UninstallEscHook() { return keyhook::Uninstall(); }
