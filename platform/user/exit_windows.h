// Ending the session: ExitWindowsEx is recorded in the launch log (call
// "ExitWindowsEx", context "flags" and "reserved") and never performed. It
// answers what the root was told (by default that the system agreed).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT EWX_LOGOFF = 0x0000;
inline constexpr UINT EWX_SHUTDOWN = 0x0001;
inline constexpr UINT EWX_REBOOT = 0x0002;
inline constexpr UINT EWX_FORCE = 0x0004;

PLATFORM_API BOOL ExitWindowsEx(UINT flags, DWORD reserved);

namespace lumaro {
// What every ExitWindowsEx of the root answers from now on.
PLATFORM_API bool SetExitWindowsAnswer(bool agreed);
}  // namespace lumaro
