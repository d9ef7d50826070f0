// Dates and times as texts in the locale's formats (the United States'
// formats of the system locale, or the user's from the "intl" section of
// win.ini unless LOCALE_NOUSEROVERRIDE is given).
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/system_time.h"

inline constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000u;
inline constexpr DWORD DATE_SHORTDATE = 0x0001;
inline constexpr DWORD DATE_LONGDATE = 0x0002;
inline constexpr DWORD TIME_NOMINUTESORSECONDS = 0x0001;
inline constexpr DWORD TIME_NOSECONDS = 0x0002;
inline constexpr DWORD TIME_NOTIMEMARKER = 0x0004;
inline constexpr DWORD TIME_FORCE24HOURFORMAT = 0x0008;

// `date` or `time` null means now; `format` null means the locale's (short
// date unless DATE_LONGDATE). Pictures: d dd ddd dddd M MM MMM MMMM y yy
// yyyy for dates, h hh H HH m mm s ss t tt for times, 'quoted' text.
// Answer the characters written with the terminator, the size needed when
// `size` is 0, or 0 (ERROR_INSUFFICIENT_BUFFER) when they do not fit.
PLATFORM_API int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out, int size);
PLATFORM_API int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size);
