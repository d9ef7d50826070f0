// What the system says of itself: the user's name and the processor. The
// processor is described as the suite knows processors (a Pentium-class
// Intel processor); the user is the host's. The memory is in memory_status.h.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr DWORD PROCESSOR_INTEL_386 = 386;
inline constexpr DWORD PROCESSOR_INTEL_486 = 486;
inline constexpr DWORD PROCESSOR_INTEL_PENTIUM = 586;

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;

// The user's name and its length with the terminator in *size; FALSE with
// the size needed when the buffer is too small.
PLATFORM_API BOOL GetUserName(LPSTR buffer, LPDWORD size);
PLATFORM_API void GetSystemInfo(LPSYSTEM_INFO info);
