#include "printing/common/system_memory.h"

#include "platform/windows.h"

namespace basekit_internal {

std::uint32_t SystemFreeMemory() {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  // The answer is a 32-bit byte count, as on the original system.
  return status.dwAvailPhys > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(status.dwAvailPhys);
}

}  // namespace basekit_internal
