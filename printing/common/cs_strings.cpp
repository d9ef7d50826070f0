#include "printing/common/cs_strings.h"

#include <cstring>

namespace {

char16_t FoldCase(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  return c;
}

int Order(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

extern "C" {

std::int32_t CSiStrlen(const char16_t* text) {
  if (text == nullptr) return 0;
  std::int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

char16_t* CSiStrcpy(char16_t* destination, const char16_t* source) {
  std::int32_t n = CSiStrlen(source);
  if (n != 0) std::memmove(destination, source, sizeof(char16_t) * n);
  destination[n] = 0;
  return destination;
}

char16_t* CSiStrncpy(char16_t* destination, const char16_t* source, std::int32_t count) {
  std::int32_t n = 0;
  if (source != nullptr)
    for (; n < count && source[n] != 0; ++n) destination[n] = source[n];
  destination[n] = 0;
  return destination;
}

char16_t* CSiStrcat(char16_t* destination, const char16_t* source) {
  CSiStrcpy(destination + CSiStrlen(destination), source);
  return destination;
}

std::int32_t CSiStrcmp(const char16_t* first, const char16_t* second) {
  for (;; ++first, ++second) {
    if (*first != *second || *first == 0) return Order(*first, *second);
  }
}

std::int32_t CSiStrcmpi(const char16_t* first, const char16_t* second) {
  return CSiStrncmpi(first, second, 0x7FFFFFFF);
}

std::int32_t CSiStrncmpi(const char16_t* first, const char16_t* second, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    char16_t a = FoldCase(first[i]), b = FoldCase(second[i]);
    if (a != b || a == 0) return Order(a, b);
  }
  return 0;
}

std::int32_t CSiTexttoint(const char16_t* text) {
  if (text == nullptr) return 0;
  while (*text == u' ' || *text == u'\t') ++text;
  bool negative = false;
  if (*text == u'-' || *text == u'+') negative = *text++ == u'-';
  std::uint32_t value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) value = value * 10 + static_cast<std::uint32_t>(*text - u'0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

char16_t* CSiInttotext(std::int32_t value, char16_t* buffer) {
  char narrow[16];
  CSInttotext(value, narrow);
  return CSChar2iChar(buffer, narrow);
}

std::int32_t CSiSprintf(char16_t* buffer, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::int32_t n = basekit_internal::FormatWide(buffer, format, args);
  va_end(args);
  return n;
}

char16_t* CSChar2iChar(char16_t* destination, const char* source) {
  std::int32_t i = 0;
  for (; source != nullptr && source[i] != 0; ++i) destination[i] = static_cast<unsigned char>(source[i]);
  destination[i] = 0;
  return destination;
}

char* CSiChar2Char(char* destination, const char16_t* source) {
  std::int32_t i = 0;
  for (; source != nullptr && source[i] != 0; ++i)
    destination[i] = source[i] <= 0xFF ? static_cast<char>(source[i]) : '?';
  destination[i] = 0;
  return destination;
}

std::int32_t CSSprintf(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::int32_t n = basekit_internal::FormatNarrow(buffer, format, args);
  va_end(args);
  return n;
}

std::int32_t CSInttotext(std::int32_t value, char* buffer) { return CSSprintf(buffer, "%d", value); }

std::int32_t CSStrlen(const char* text) { return text != nullptr ? static_cast<std::int32_t>(std::strlen(text)) : 0; }

char* CSStrcat(char* destination, const char* source) {
  std::size_t at = std::strlen(destination);
  std::size_t n = source != nullptr ? std::strlen(source) : 0;
  std::memmove(destination + at, source, n);
  destination[at + n] = 0;
  return destination;
}

}  // extern "C"

extern "C" std::int32_t CSGetPrinterDriverDirectory(char16_t* buffer) {
  static const char kDirectory[] = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86";
  if (buffer != nullptr) CSChar2iChar(buffer, kDirectory);
  return static_cast<std::int32_t>(sizeof kDirectory - 1);
}
