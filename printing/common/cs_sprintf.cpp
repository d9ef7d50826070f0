// The wsprintf formatter behind CSSprintf and CSiSprintf.
#include <cstdint>
#include <type_traits>

#include "printing/common/cs_strings.h"

namespace {

template <typename Ch>
class Output {
 public:
  explicit Output(Ch* buffer) : buffer_(buffer) {}
  void Put(char16_t c) {
    if (count_ < kCSSprintfLimit) buffer_[count_++] = static_cast<Ch>(c);
  }
  void Repeat(char16_t c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  std::int32_t Finish() {
    buffer_[count_] = 0;
    return count_;
  }

 private:
  Ch* buffer_;
  std::int32_t count_ = 0;
};

struct Conversion {
  bool left = false, alternate = false, zero = false;
  int width = 0;
  int precision = -1;
};

template <typename Ch, typename Text>
void PutText(Output<Ch>& out, const Conversion& conv, const Text* text) {
  static const char kNull[] = "(null)";
  int length = 0;
  if (text == nullptr) {
    for (length = 0; kNull[length] != 0; ++length) {
    }
  } else {
    while (text[length] != 0 && (conv.precision < 0 || length < conv.precision)) ++length;
  }
  if (text == nullptr && conv.precision >= 0 && conv.precision < length) length = conv.precision;
  int pad = conv.width > length ? conv.width - length : 0;
  if (!conv.left) out.Repeat(conv.zero ? u'0' : u' ', pad);
  for (int i = 0; i < length; ++i) {
    char16_t c = text != nullptr ? static_cast<char16_t>(static_cast<std::make_unsigned_t<Text>>(text[i]))
                                 : static_cast<char16_t>(kNull[i]);
    // A UTF-16 character the 8-bit output cannot hold becomes '?'.
    if (sizeof(Ch) == 1 && c > 0xFF) c = u'?';
    out.Put(c);
  }
  if (conv.left) out.Repeat(u' ', pad);
}

template <typename Ch>
void PutNumber(Output<Ch>& out, Conversion conv, std::uint64_t magnitude, bool negative, int base, bool upper,
               const char* prefix) {
  char digits[32];
  int n = 0;
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  do {
    digits[n++] = set[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);
  int precisionZeros = conv.precision > n ? conv.precision - n : 0;
  int prefixLength = 0;
  while (prefix[prefixLength] != 0) ++prefixLength;
  int body = n + precisionZeros + prefixLength + (negative ? 1 : 0);
  int pad = conv.width > body ? conv.width - body : 0;
  if (conv.precision >= 0) conv.zero = false;
  if (!conv.left && !conv.zero) out.Repeat(u' ', pad);
  if (negative) out.Put(u'-');
  for (int i = 0; i < prefixLength; ++i) out.Put(static_cast<char16_t>(prefix[i]));
  if (!conv.left && conv.zero) out.Repeat(u'0', pad);
  out.Repeat(u'0', precisionZeros);
  while (n > 0) out.Put(static_cast<char16_t>(digits[--n]));
  if (conv.left) out.Repeat(u' ', pad);
}

template <typename Ch>
std::int32_t Format(Ch* buffer, const Ch* format, va_list args) {
  Output<Ch> out(buffer);
  if (format == nullptr) return out.Finish();
  const bool wideOutput = sizeof(Ch) == 2;
  for (const Ch* p = format; *p != 0; ++p) {
    if (*p != '%') {
      out.Put(static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(*p)));
      continue;
    }
    ++p;
    if (*p == '%') {
      out.Put(u'%');
      continue;
    }
    Conversion conv;
    for (;; ++p) {
      if (*p == '-') conv.left = true;
      else if (*p == '#') conv.alternate = true;
      else if (*p == '0') conv.zero = true;
      else break;
    }
    for (; *p >= '0' && *p <= '9'; ++p) conv.width = conv.width * 10 + (*p - '0');
    if (*p == '.') {
      conv.precision = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) conv.precision = conv.precision * 10 + (*p - '0');
    }
    char size = 0;
    if (*p == 'h' || *p == 'l') size = static_cast<char>(*p++);
    if (*p == 0) break;
    switch (*p) {
      case 'c':
      case 'C': {
        char16_t c = static_cast<char16_t>(va_arg(args, int));
        bool wideChar = size == 'l' || (size == 0 && ((*p == 'C') != wideOutput));
        if (!wideChar) c = static_cast<unsigned char>(c);
        char16_t text[2] = {c, 0};
        Conversion one = conv;
        one.precision = -1;
        PutText(out, one, text);
        break;
      }
      case 's':
      case 'S': {
        bool wideText = size == 'l' || (size == 0 && ((*p == 'S') != wideOutput));
        if (wideText)
          PutText(out, conv, va_arg(args, const char16_t*));
        else
          PutText(out, conv, va_arg(args, const char*));
        break;
      }
      case 'd':
      case 'i': {
        std::int32_t v = va_arg(args, std::int32_t);
        if (size == 'h') v = static_cast<std::int16_t>(v);
        std::uint64_t magnitude = v < 0 ? 0ull - static_cast<std::int64_t>(v) : static_cast<std::uint64_t>(v);
        PutNumber(out, conv, magnitude, v < 0, 10, false, "");
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        std::uint32_t v = va_arg(args, std::uint32_t);
        if (size == 'h') v = static_cast<std::uint16_t>(v);
        int base = *p == 'u' ? 10 : 16;
        const char* prefix = (conv.alternate && base == 16 && v != 0) ? (*p == 'X' ? "0X" : "0x") : "";
        PutNumber(out, conv, v, false, base, *p == 'X', prefix);
        break;
      }
      case 'p': {
        Conversion pointer;
        pointer.zero = true;
        pointer.width = 2 * static_cast<int>(sizeof(void*));
        PutNumber(out, pointer, reinterpret_cast<std::uintptr_t>(va_arg(args, void*)), false, 16, true, "");
        break;
      }
      default:
        // An unknown type character stands for itself.
        out.Put(static_cast<char16_t>(static_cast<std::make_unsigned_t<Ch>>(*p)));
        break;
    }
  }
  return out.Finish();
}

}  // namespace

namespace basekit_internal {

std::int32_t FormatNarrow(char* buffer, const char* format, va_list args) { return Format(buffer, format, args); }

std::int32_t FormatWide(char16_t* buffer, const char16_t* format, va_list args) {
  return Format(buffer, format, args);
}

}  // namespace basekit_internal
