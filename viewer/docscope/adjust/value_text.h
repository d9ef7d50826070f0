// What a value edit's text says: leading blanks, then digits or a minus
// sign and digits (a lone minus and empty text count as 0). The first
// character that breaks the form ends the scan; the dialog then writes "0".
// A run of digits past 32 bits stays at the largest or smallest 32-bit value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace docscope::adjust {

// An edit's text is read into a buffer of this many bytes (99 characters).
inline constexpr std::size_t kValueTextBytes = 100;

struct ValueText {
  std::int32_t value = 0;
  bool broken = false;  // a character broke the form: the edit becomes "0"
};

// `is_lead_byte` tells double-byte lead bytes (they and their trail byte are skipped).
ValueText ScanValueText(const char* text, bool (*is_lead_byte)(unsigned char));

}  // namespace docscope::adjust
