// Process priority classes and MulDiv. A priority class is only recorded for
// the calling process (nothing is scheduled differently): GetPriorityClass
// answers what SetPriorityClass last set, NORMAL_PRIORITY_CLASS before.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
inline constexpr DWORD IDLE_PRIORITY_CLASS = 0x00000040;
inline constexpr DWORD HIGH_PRIORITY_CLASS = 0x00000080;
inline constexpr DWORD REALTIME_PRIORITY_CLASS = 0x00000100;

// The calling process's pseudo handle (the value -1, as on Windows).
PLATFORM_API HANDLE GetCurrentProcess();

// Only the calling process's own handle (GetCurrentProcess) is accepted.
PLATFORM_API BOOL SetPriorityClass(HANDLE process, DWORD priority_class);
PLATFORM_API DWORD GetPriorityClass(HANDLE process);

// number * numerator / denominator with a 64-bit product, rounded half away
// from zero; -1 for a zero denominator or a result outside 32 bits.
PLATFORM_API int MulDiv(int number, int numerator, int denominator);
