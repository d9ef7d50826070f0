// Opening a process by its identifier (OpenProcess), to wait for it or to
// learn whether it still runs: the handle is signalled once it has ended.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
inline constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;

// Null (ERROR_INVALID_PARAMETER) when no process has the identifier. Access
// rights are accepted and ignored; GetExitCodeProcess answers only for the
// processes this one started, so a wait tells whether an opened one ended.
PLATFORM_API HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD process_id);

// The identifier of the process behind a handle of CreateProcess or
// OpenProcess; 0 (ERROR_INVALID_HANDLE) for any other handle.
PLATFORM_API DWORD GetProcessId(HANDLE process);
