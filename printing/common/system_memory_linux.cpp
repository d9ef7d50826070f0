#include "printing/common/system_memory.h"

#include <unistd.h>

namespace basekit_internal {

std::uint32_t SystemFreeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  unsigned long long bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
  // The answer is a 32-bit byte count, as on the original system.
  return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bytes);
}

}  // namespace basekit_internal
