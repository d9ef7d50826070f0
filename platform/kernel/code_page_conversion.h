// Text between UTF-16 and the 8-bit code pages: the root's own (CP_ACP: 1252,
// or 932 in double-byte tests), the East Asian ones the printing system's
// message boxes use (936 Simplified Chinese, 949 Korean, 950 Traditional
// Chinese) and UTF-8. The tables are the C library's.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;

// A count of -1 converts up to and including the terminator. With an output
// size of 0 the result is the size the output needs; otherwise the bytes (or
// units) written, 0 when the output is too small (ERROR_INSUFFICIENT_BUFFER)
// or the code page is unknown (ERROR_INVALID_PARAMETER). A character the
// code page cannot hold becomes the default character ("?" when none is
// given), and `used_default` is set.
PLATFORM_API int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int count, LPSTR out, int out_size,
                                     LPCSTR default_char, LPBOOL used_default);
// Bytes that are no character of the code page become "?", or fail the call
// (ERROR_NO_UNICODE_TRANSLATION) with MB_ERR_INVALID_CHARS.
PLATFORM_API int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int count, LPWSTR out, int out_size);
