// The system monitor hook: installed once for the root, it runs in the
// process that makes or destroys a top-level window and posts the news to
// the stored window.
#include "apps/copywatch/copywatch.h"

#include "apps/copywatch/copywatch_section.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/threads.h"
#include "platform/user/hooks.h"
#include "platform/user/message.h"

namespace copywatch {
namespace {

using lumaro::LoadLE32;
using lumaro::StoreLE32;

LRESULT CALLBACK ShellProc(int code, WPARAM wparam, LPARAM lparam) {
  const std::uint8_t* s = Section().Bytes();
  HHOOK hook = s ? HHOOK::FromValue(LoadLE32(s + kHookAt)) : HHOOK();
  if (code >= 0 && s) {
    HWND notify = HWND::FromValue(LoadLE32(s + kNotifyAt));
    if (notify && code == HSHELL_WINDOWCREATED) {
      PostMessage(notify, kCopyWatchWindowCreated, wparam, static_cast<LPARAM>(GetCurrentProcessId()));
    } else if (notify && code == HSHELL_WINDOWDESTROYED) {
      PostMessage(notify, kCopyWatchWindowDestroyed, wparam, lparam);
    }
  }
  return CallNextHookEx(hook, code, wparam, lparam);
}

}  // namespace

lumaro::user::HookLibrarySection& Section() {
  static auto* section = new lumaro::user::HookLibrarySection(kSectionName, kSectionSize, kModuleAt, kAttachedAt,
                                                              reinterpret_cast<const void*>(&ShellProc));
  return *section;
}

}  // namespace copywatch

BOOL WINAPI InstallSysMonHook(HWND notify) {
  using namespace copywatch;
  lumaro::user::HookLibrarySection::Lock lock(Section());
  std::uint8_t* s = lock.bytes();
  // A handle whose hook went with its process counts as none, so that a
  // killed viewer does not keep every later one from watching.
  if (!s || Section().StoredLiveHook(s, kHookAt)) return FALSE;
  StoreLE32(s + kNotifyAt, notify.Value());
  HHOOK hook = Section().SetHook(WH_SHELL, ShellProc);
  StoreLE32(s + kHookAt, hook.Value());
  return hook ? TRUE : FALSE;
}

BOOL WINAPI UninstallSysMonHook() {
  using namespace copywatch;
  lumaro::user::HookLibrarySection::Lock lock(Section());
  std::uint8_t* s = lock.bytes();
  if (!s) return FALSE;
  bool stored = LoadLE32(s + kHookAt) != 0;
  BOOL removed = Section().RemoveStoredHook(s, kHookAt);
  if (stored) StoreLE32(s + kNotifyAt, 0);
  return removed;
}
