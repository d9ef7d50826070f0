// FormatMessage for the system's own texts: the English words Windows gives
// for the error codes this platform sets. Messages of modules and of
// caller strings (FORMAT_MESSAGE_FROM_HMODULE, _FROM_STRING), blocks the
// call allocates (FORMAT_MESSAGE_ALLOCATE_BUFFER: LocalFree here takes
// handles, not addresses) and inserts are not modelled: a system text holds
// no inserts.
#pragma once

#include <cstdarg>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
inline constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;
inline constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

// With FORMAT_MESSAGE_FROM_SYSTEM: the text of `id` followed by "\r\n", in
// `buffer` of `size` characters. The characters written without the
// terminator; 0 with
// ERROR_MR_MID_NOT_FOUND for a code without a text,
// ERROR_RESOURCE_LANG_NOT_FOUND for a language other than neutral, the
// user's or U.S. English, ERROR_INSUFFICIENT_BUFFER for a short buffer and
// ERROR_INVALID_PARAMETER without the flag (or with one not modelled).
PLATFORM_API DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer, DWORD size,
                                  va_list* arguments);
inline DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer, DWORD size,
                           va_list* arguments) {
  return FormatMessageA(flags, source, id, language, buffer, size, arguments);
}
