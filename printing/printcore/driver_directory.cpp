#include "printing/printcore/driver_directory.h"

#include "platform/windows.h"
#include "printing/common/cs_strings.h"

namespace printcore_internal {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) {
    char32_t c = *text;
    if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
      ++text;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string CapabilityFileHostPath(const char16_t* fileName) {
  if (fileName == nullptr || fileName[0] == 0) return {};
  std::string windowsPath;
  if (fileName[0] == u'~') {
    windowsPath = Narrow(fileName + 1);
  } else {
    char16_t directory[260];
    CSGetPrinterDriverDirectory(directory);
    windowsPath = Narrow(directory) + "\\" + Narrow(fileName);
  }
  return lumaro::HostPathOf(windowsPath);
}

}  // namespace printcore_internal
