#include "printing/common/memory_probe.h"

#include <cstdio>
#include <cstdlib>

namespace basekit_internal {

bool AreaHasAccess(const void* pointer, std::uint32_t count, bool write) {
  if (pointer == nullptr) return false;
  auto start = reinterpret_cast<std::uintptr_t>(pointer);
  std::uintptr_t end = start + (count == 0 ? 1 : count);
  if (end < start) return false;
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) return false;
  // Mappings are listed in address order; walk them until the area is covered.
  std::uintptr_t covered = start;
  char line[512];
  bool ok = false;
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long low = 0, high = 0;
    char perms[5] = {};
    if (std::sscanf(line, "%lx-%lx %4s", &low, &high, perms) != 3) continue;
    if (high <= covered) continue;
    if (low > covered) break;
    if (perms[0] != 'r' || (write && perms[1] != 'w')) break;
    covered = high;
    if (covered >= end) {
      ok = true;
      break;
    }
  }
  std::fclose(maps);
  return ok;
}

}  // namespace basekit_internal
