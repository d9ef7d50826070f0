// The version the system reports of itself: Windows NT 4.0 (build 1381), the
// newest system the suite was written for, unless the root names another.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
using LPOSVERSIONINFO = OSVERSIONINFO*;

// Major version in the low byte, minor version in the next, the build in the
// high word; the top bit is clear on the NT family and set on Windows 9x.
PLATFORM_API DWORD GetVersion();
// FALSE with ERROR_INVALID_PARAMETER unless dwOSVersionInfoSize is the record's size.
PLATFORM_API BOOL GetVersionEx(LPOSVERSIONINFO info);

namespace lumaro {
// The version every process of the root reports from now on (a test's
// older system: 95 is 4.0 and 98 is 4.10 of VER_PLATFORM_WIN32_WINDOWS,
// 2000 is 5.0 and XP 5.1 of the NT family); major 0 goes back to NT 4.0.
PLATFORM_API bool SetReportedVersion(int major, int minor, int build = 0,
                                     DWORD platform = VER_PLATFORM_WIN32_NT);
}  // namespace lumaro
