// The version the system reports of itself: Windows NT 4.0 (build 1381), the
// newest system the suite was written for, unless the root names another.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

// Major version in the low byte, minor version in the next, the build in the
// high word; the top bit is clear, as on the NT family.
PLATFORM_API DWORD GetVersion();

namespace lumaro {
// The version every process of the root reports from now on (a test's
// older system); major 0 goes back to NT 4.0.
PLATFORM_API bool SetReportedVersion(int major, int minor, int build = 0);
}  // namespace lumaro
