// OutputDebugString: an append to the root's debug log, one write per text so
// that texts of several processes never interleave.
#include "platform/kernel/debug_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/system_root.h"
#include "platform/kernel/root_files.h"

namespace lumaro {

std::string DebugLogPath() { return RootFilePath(SystemRootDirectory(), "kernel/debug.log"); }

}  // namespace lumaro

void OutputDebugString(LPCSTR text) {
  if (text == nullptr) return;
  const int fd = ::open(lumaro::DebugLogPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::size_t length = std::strlen(text);
  [[maybe_unused]] const ssize_t written = ::write(fd, text, length);
  ::close(fd);
}

void OutputDebugStringW(LPCWSTR text) {
  if (text == nullptr) return;
  std::string utf8;
  for (const char16_t* c = text; *c; ++c) {
    char32_t u = *c;
    if (u >= 0xD800 && u < 0xDC00 && c[1] >= 0xDC00 && c[1] < 0xE000) u = 0x10000 + ((u - 0xD800) << 10) + (*++c - 0xDC00);
    if (u < 0x80) {
      utf8 += static_cast<char>(u);
    } else if (u < 0x800) {
      utf8 += static_cast<char>(0xC0 | (u >> 6));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (u >> 12));
      utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (u >> 18));
      utf8 += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  OutputDebugString(utf8.c_str());
}
