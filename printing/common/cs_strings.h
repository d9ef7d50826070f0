// Text functions: UTF-16 strings of the printing system and 8-bit text.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "printing/common/basekit_api.h"

// The formatters write at most this many characters and a terminator.
inline constexpr int kCSSprintfLimit = 1024;

extern "C" {
BASEKIT_API std::int32_t CSiStrlen(const char16_t* text);
BASEKIT_API char16_t* CSiStrcpy(char16_t* destination, const char16_t* source);
// Copies at most `count` characters and always terminates (destination holds count + 1).
BASEKIT_API char16_t* CSiStrncpy(char16_t* destination, const char16_t* source, std::int32_t count);
BASEKIT_API char16_t* CSiStrcat(char16_t* destination, const char16_t* source);
BASEKIT_API std::int32_t CSiStrcmp(const char16_t* first, const char16_t* second);
BASEKIT_API std::int32_t CSiStrcmpi(const char16_t* first, const char16_t* second);
// Compares the first `count` characters without regard to case.
BASEKIT_API std::int32_t CSiStrncmpi(const char16_t* first, const char16_t* second, std::int32_t count);
// The leading decimal number of the text (an optional sign first), 0 without digits.
BASEKIT_API std::int32_t CSiTexttoint(const char16_t* text);
BASEKIT_API char16_t* CSiInttotext(std::int32_t value, char16_t* buffer);
BASEKIT_API std::int32_t CSiSprintf(char16_t* buffer, const char16_t* format, ...);
// 8-bit text to UTF-16 and back; characters the 8-bit side cannot hold become '?'.
BASEKIT_API char16_t* CSChar2iChar(char16_t* destination, const char* source);
BASEKIT_API char* CSiChar2Char(char* destination, const char16_t* source);

// wsprintfA: %[-][#][0][width][.precision][h|l]{c,C,d,i,u,x,X,s,S,p}; %ls and %S
// take UTF-16 text; no floating point. 'l' integers are 32 bits, as Windows'
// long. Result: characters written, without the terminator.
BASEKIT_API std::int32_t CSSprintf(char* buffer, const char* format, ...);
BASEKIT_API std::int32_t CSInttotext(std::int32_t value, char* buffer);
BASEKIT_API std::int32_t CSStrlen(const char* text);
BASEKIT_API char* CSStrcat(char* destination, const char* source);
}

namespace basekit_internal {
std::int32_t FormatNarrow(char* buffer, const char* format, va_list args);
std::int32_t FormatWide(char16_t* buffer, const char16_t* format, va_list args);
}  // namespace basekit_internal

extern "C" {
// The printer driver directory (a Windows path): its length in characters;
// fills the buffer (MAX_PATH units) when one is given.
BASEKIT_API std::int32_t CSGetPrinterDriverDirectory(char16_t* buffer);
}
