// The debugger output. There is no debugger here: each text is appended to
// the root's debug log ("kernel/debug.log"), which tests read.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

PLATFORM_API void OutputDebugString(LPCSTR text);
// The UTF-16 text as UTF-8.
PLATFORM_API void OutputDebugStringW(LPCWSTR text);

namespace lumaro {
// Host path of the current root's debug log.
PLATFORM_API std::string DebugLogPath();
}  // namespace lumaro
