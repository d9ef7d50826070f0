// Threads of the process: started with CreateThread, waited on through their
// handle; a thread's handle is signalled when its function returns.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);
inline constexpr DWORD STILL_ACTIVE = 259;

// Threads start at once (no CREATE_SUSPENDED); the stack size is the host's.
PLATFORM_API HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, std::size_t stack_size,
                                 LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, LPDWORD thread_id);
PLATFORM_API BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);
PLATFORM_API DWORD GetCurrentThreadId();
PLATFORM_API DWORD GetCurrentProcessId();
