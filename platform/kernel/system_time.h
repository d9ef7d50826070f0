// A date and time of day as the system hands them out, and the local time
// on the root clock.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1 to 12
  WORD wDayOfWeek;  // 0 is Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

PLATFORM_API void GetLocalTime(LPSYSTEMTIME time);
