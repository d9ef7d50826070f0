#include "platform/kernel/memory_status.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <cstdint>

void GlobalMemoryStatus(LPMEMORYSTATUS status) {
  if (status == nullptr) return;
  *status = MEMORYSTATUS{};
  status->dwLength = sizeof(MEMORYSTATUS);
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return;
  const std::uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
  const std::uint64_t total = info.totalram * unit;
  // Buffers count as available: the kernel gives them up on demand.
  const std::uint64_t avail = (info.freeram + info.bufferram) * unit;
  status->dwTotalPhys = total;
  status->dwAvailPhys = avail < total ? avail : total;
  status->dwMemoryLoad = total != 0 ? static_cast<DWORD>((total - status->dwAvailPhys) * 100 / total) : 0;
  status->dwTotalPageFile = total + info.totalswap * unit;
  status->dwAvailPageFile = status->dwAvailPhys + info.freeswap * unit;
  // The user part of the address space, as far as the limit lets it grow.
  rlimit limit{};
  const std::uint64_t space = (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
                                  ? limit.rlim_cur
                                  : (std::uint64_t{1} << 47);
  status->dwTotalVirtual = space;
  status->dwAvailVirtual = space;
}
