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
