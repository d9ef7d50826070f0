// The device ID parser, with nothing but the text and the field record
// (also built alone for its fuzz target).
#include <climits>
#include <cstdlib>
#include <cstring>

#include "devgate/mlc/mlc_device_id.h"

namespace devgate {
namespace {

// The STATUS value is read from at most this many characters.
constexpr std::size_t kStatusDigits = 255;

}  // namespace

LONG VdiParseDeviceId(char* text, SHORT* fields) {
  for (int k = 1; k <= kDeviceIdKeyCount; ++k) fields[k] = -1;
  LONG result = 0;
  std::size_t pair = 0;
  for (std::size_t i = 0; text[i] != '\0'; ++i) {
    if (text[i] != ':') continue;
    text[i] = '\0';
    std::size_t value = i + 1;
    for (int k = 0; k < kDeviceIdKeyCount; ++k) {
      if (std::strncmp(text + pair, kDeviceIdKeys[k], std::strlen(kDeviceIdKeys[k])) != 0) continue;
      if (value <= SHRT_MAX) fields[k + 1] = static_cast<SHORT>(value);
      if (k == kKeyStatus) {
        char digits[kStatusDigits + 1];
        std::size_t n = 0;
        while (n < kStatusDigits && text[value + n] != '\0' && text[value + n] != ';') {
          digits[n] = text[value + n];
          ++n;
        }
        digits[n] = '\0';
        result = static_cast<LONG>(std::strtol(digits, nullptr, 10));
      }
      break;
    }
    char* semicolon = std::strchr(text + value, ';');
    if (!semicolon) break;
    *semicolon = '\0';
    pair = static_cast<std::size_t>(semicolon - text) + 1;
    i = pair - 1;  // the loop steps onto the next pair's first character
  }
  return result;
}

}  // namespace devgate
