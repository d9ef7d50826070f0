/*
 * Places a buffer of exact size inside a reserved range of which only the middle pages are
 * committed, and scans the process's own map for pages both writable and executable.
 */
#include "printing/plugins/deepraster/tests/guarded_memory.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/kernel/system_info.h"
#include "platform/kernel/virtual_memory.h"

namespace deepraster::test {

GuardedBytes::GuardedBytes(std::size_t size) : size_(size) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  const std::size_t body = (size + page - 1) / page * page;
  mappingSize_ = body + 2 * page;
  // Reserved pages on either side fault on any access.
  void* m = VirtualAlloc(nullptr, mappingSize_, MEM_RESERVE, PAGE_NOACCESS);
  if (m == nullptr) throw std::runtime_error("VirtualAlloc");
  mapping_ = static_cast<std::uint8_t*>(m);
  // A size of 0 commits nothing, and data_ then points at the upper guard page itself.
  if (body != 0 && VirtualAlloc(mapping_ + page, body, MEM_COMMIT, PAGE_READWRITE) == nullptr)
    throw std::runtime_error("VirtualAlloc");
  // With 4096-byte pages and size 100, body is 4096 and data_ starts 3996 bytes into the committed
  // page: an overrun faults on its first byte, an underrun only after those 3996 bytes of slack.
  data_ = mapping_ + page + (body - size);
}

GuardedBytes::~GuardedBytes() { VirtualFree(mapping_, 0, MEM_RELEASE); }

bool AnyWritableExecutableMapping() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, perms;
    fields >> range >> perms;
    if (perms.size() >= 3 && perms[1] == 'w' && perms[2] == 'x') return true;
  }
  return false;
}

}  // namespace deepraster::test
