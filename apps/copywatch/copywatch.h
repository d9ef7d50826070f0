// copywatch: a shell hook for the whole root that tells one window of every
// top-level window made (1124) or destroyed (1125) by any program of the
// root: wParam the window's 32-bit id, lParam a process ID (the creating
// process's for 1124; for 1125 as the shell gave it, the destroying one's).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef COPYWATCH_EXPORTS
#define COPYWATCH_API LUMARO_EXPORT
#else
#define COPYWATCH_API
#endif

inline constexpr UINT kCopyWatchWindowCreated = 1124;
inline constexpr UINT kCopyWatchWindowDestroyed = 1125;

// FALSE when a hook is already stored; else stores the window, sets the
// hook and answers whether it was set.
COPYWATCH_API BOOL WINAPI InstallSysMonHook(HWND notify);
// FALSE when no hook is stored; else removes it, clears the handle and the
// window and answers the removal's result.
COPYWATCH_API BOOL WINAPI UninstallSysMonHook();
