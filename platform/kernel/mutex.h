// Named mutexes shared by every process of the root. The owning thread may
// take one again (it must release it as often); a holder that ends without
// releasing it, thread or process, leaves it abandoned, and the next waiter
// gets it with WAIT_ABANDONED. Unnamed mutexes are private to the process.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

PLATFORM_API HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCSTR name);
PLATFORM_API HANDLE OpenMutex(DWORD access, BOOL inherit, LPCSTR name);
PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);
