/*
 * Converts text one unit at a time; a null wide string gives an empty result.
 */
#include "platform/print/wide_text.h"

namespace lumaro::print {

std::string Narrow(LPCWSTR text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += *text <= 0xFF ? static_cast<char>(*text) : '?';
  return out;
}

std::u16string Widen(const std::string& text) {
  std::u16string out;
  // Unsigned, so byte 0xE9 becomes 0x00E9; a signed char would give 0xFFE9.
  for (unsigned char c : text) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace lumaro::print
