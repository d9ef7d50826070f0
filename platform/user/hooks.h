// Window hooks across the processes of a root: a procedure set with
// SetWindowsHookEx for all threads (thread 0) runs in every process of the
// root, which loads its module on first need. WH_CALLWNDPROC runs before a
// window procedure of the process handles a sent message; WH_SHELL runs when
// a top-level window of the process without an owner is made or destroyed.
// The most recently set hook runs first and passes the call on with
// CallNextHookEx. A hook goes with UnhookWindowsHookEx, or when the process
// that set it ends, however it ends. Programs that do not run on this layer
// never see these hooks.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_SHELL = 10;

inline constexpr int HC_ACTION = 0;
inline constexpr int HSHELL_WINDOWCREATED = 1;
inline constexpr int HSHELL_WINDOWDESTROYED = 2;

inline constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
inline constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;
inline constexpr DWORD ERROR_INVALID_FILTER_PROC = 1427;
inline constexpr DWORD ERROR_HOOK_NEEDS_HMOD = 1428;

using HOOKPROC = LRESULT(CALLBACK*)(int code, WPARAM wparam, LPARAM lparam);

// What a WH_CALLWNDPROC hook gets in lParam (wParam is non-zero when the
// message was sent by the thread that serves it).
struct CWPSTRUCT {
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};
using PCWPSTRUCT = CWPSTRUCT*;

// Sets a hook of kind `id` (WH_CALLWNDPROC or WH_SHELL) whose procedure lies
// in `module`, for every thread of the root (thread 0; a hook of one thread is
// refused with ERROR_INVALID_PARAMETER). The procedure is recorded by its
// module's Windows file name and its offset from the module's base, as other
// processes find it. Null when refused (the last error says why).
PLATFORM_API HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE module, DWORD thread);
// Removes a hook of any process of the root; FALSE (ERROR_INVALID_HOOK_HANDLE)
// when it is not set.
PLATFORM_API BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the hook after `hook` in its chain; 0 when none follows.
PLATFORM_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam);

namespace lumaro::user {
// Whether `hook` is set now (its process lives and it was not removed): a
// stored handle of a process that has ended names no hook.
PLATFORM_API bool IsHookSet(HHOOK hook);
}  // namespace lumaro::user
