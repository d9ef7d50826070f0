// RegCreateKeyEx's option for a volatile key: kept apart from the hive's
// file and written without waiting for the disk (run-time data); a key
// created below a volatile key is volatile too.
#pragma once

#include "platform/base/wintypes.h"

inline constexpr DWORD REG_OPTION_VOLATILE = 1;
