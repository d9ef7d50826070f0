// The system's memory figures (GlobalMemoryStatus), from the host's counters.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

using SIZE_T = ULONG_PTR;

struct MEMORYSTATUS {
  DWORD dwLength;      // set by the call
  DWORD dwMemoryLoad;  // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;  // free now, or soon to be (page cache that can go)
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

// Fills the figures in bytes (this is a 64-bit build, so none overflows).
// Null is ignored.
PLATFORM_API void GlobalMemoryStatus(LPMEMORYSTATUS status);
