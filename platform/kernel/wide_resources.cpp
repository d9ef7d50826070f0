#include "platform/kernel/wide_resources.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel/code_page_conversion.h"
#include "platform/kernel/resources.h"

namespace lumaro {
namespace {

constexpr int kLongestString = 65536;  // a string table entry's u16 length, and a terminator

// UTF-8 to UTF-16; false when the bytes are not well-formed UTF-8.
bool DecodeUtf8(const std::string& in, std::u16string& out) {
  for (std::size_t i = 0; i < in.size();) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= in.size() + (extra == 0 ? 1 : 0)) return false;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(in[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace
}  // namespace lumaro

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  std::vector<char> bytes(lumaro::kLongestString);
  int n = LoadString(instance, id, bytes.data(), static_cast<int>(bytes.size()));
  if (n <= 0) return 0;
  std::string text(bytes.data(), static_cast<std::size_t>(n));
  std::u16string wide;
  if (!lumaro::DecodeUtf8(text, wide)) {
    wide.assign(static_cast<std::size_t>(n), u'\0');
    int units = MultiByteToWideChar(CP_ACP, 0, text.data(), n, wide.data(), n);
    wide.resize(static_cast<std::size_t>(std::max(units, 0)));
  }
  std::size_t copied = std::min(wide.size(), static_cast<std::size_t>(size - 1));
  std::copy_n(wide.begin(), copied, buffer);
  buffer[copied] = 0;
  return static_cast<int>(copied);
}
