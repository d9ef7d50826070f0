// Code-page conversion through the platform's kernel.
#include "printing/toolbox/carepanel/ansi_text.h"

#include <vector>

#include "platform/windows.h"

namespace carepanel {

// Converts text both ways in the system's ANSI code page (CP_ACP), so a character that page lacks
// does not survive Narrow. Empty input returns early because the Windows calls fail on a length of
// 0, and a failed call also gives an empty string.
std::string Narrow(const std::u16string& text) {
  if (text.empty()) return {};
  std::vector<char> out(text.size() * 4 + 1, 0);
  // The explicit length makes n count the text alone, with no terminator.
  int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                              static_cast<int>(out.size()), nullptr, nullptr);
  return n > 0 ? std::string(out.data(), static_cast<std::size_t>(n)) : std::string();
}

std::u16string Widen(const std::string& text) {
  if (text.empty()) return {};
  std::vector<char16_t> out(text.size() + 1, 0);
  int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                              static_cast<int>(out.size()));
  return n > 0 ? std::u16string(out.data(), static_cast<std::size_t>(n)) : std::u16string();
}

}  // namespace carepanel
