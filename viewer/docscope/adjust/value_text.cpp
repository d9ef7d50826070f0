// The value edits' scan.
#include "viewer/docscope/adjust/value_text.h"

#include <cstdint>
#include <limits>

namespace docscope::adjust {

// Reads the text in one pass into a 64-bit magnitude and a sign, then clamps to 32 bits at the
// end. A blank after a digit or a minus breaks the form, as does a second minus, and the digits
// read so far are dropped: "12a" gives 0 and broken.
ValueText ScanValueText(const char* text, bool (*is_lead_byte)(unsigned char)) {
  ValueText out;
  if (!text) return out;
  std::int64_t magnitude = 0;
  bool negative = false, blanks = true, digits = false;
  constexpr std::int64_t kCap = std::int64_t{1} << 32;  // past either 32-bit end
  for (std::size_t i = 0; i + 1 < kValueTextBytes && text[i]; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (is_lead_byte && is_lead_byte(c)) {
      // Never steps over the terminator or past the buffer when the trail byte is absent.
      if (text[i + 1] && i + 2 < kValueTextBytes) ++i;  // its trail byte goes with it
      continue;
    }
    if (c == ' ' && blanks) continue;
    if (c == '-' && blanks) {
      negative = true;
      blanks = false;
      continue;
    }
    if (c >= '0' && c <= '9') {
      blanks = false;
      digits = true;
      // Growth stops at the cap, so the product cannot overflow 64 bits: 99999999999 stops at
      // 9999999999 and ends as 2147483647.
      if (magnitude < kCap) magnitude = magnitude * 10 + (c - '0');
      continue;
    }
    out.broken = true;
    out.value = 0;
    return out;
  }
  if (!digits) return out;
  const std::int64_t v = negative ? -magnitude : magnitude;
  if (v > std::numeric_limits<std::int32_t>::max()) out.value = std::numeric_limits<std::int32_t>::max();
  else if (v < std::numeric_limits<std::int32_t>::min()) out.value = std::numeric_limits<std::int32_t>::min();
  else out.value = static_cast<std::int32_t>(v);
  return out;
}

}  // namespace docscope::adjust
