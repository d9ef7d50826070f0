// Events, manual or auto reset. A named event is shared by every process of
// the root and lives while a process holds a handle to it (the rule of named
// objects); an unnamed one is private to the process. Waits go through
// WaitForSingleObject, timed on the root clock.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

inline constexpr DWORD EVENT_MODIFY_STATE = 0x0002;
inline constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003;

// With a name that already lives, the existing event is opened (its reset
// kind and state stay) and the last error is ERROR_ALREADY_EXISTS.
PLATFORM_API HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                                LPCSTR name);
// Null with ERROR_FILE_NOT_FOUND when no live event has the name.
PLATFORM_API HANDLE OpenEvent(DWORD access, BOOL inherit, LPCSTR name);
PLATFORM_API BOOL SetEvent(HANDLE event);
PLATFORM_API BOOL ResetEvent(HANDLE event);
