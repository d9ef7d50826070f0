// The system family CSGetOSVersion reports in this process, for tests of the
// Win32s and Windows 9x branches. Internal to the printing system's tests.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"

namespace basekit_internal {

// 1 Win32s, 2 Windows 9x, 3 Windows NT; 0 goes back to the answer of the system (3).
BASEKIT_API void SetOSVersionForTests(std::int32_t version);

}  // namespace basekit_internal
