#include "printing/plugins/deepraster/tests/guarded_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace deepraster::test {

GuardedBytes::GuardedBytes(std::size_t size) : size_(size) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t body = (size + page - 1) / page * page;
  mappingSize_ = body + 2 * page;
  void* m = mmap(nullptr, mappingSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::runtime_error("mmap");
  mapping_ = static_cast<std::uint8_t*>(m);
  if (body != 0 && mprotect(mapping_ + page, body, PROT_READ | PROT_WRITE) != 0) throw std::runtime_error("mprotect");
  data_ = mapping_ + page + (body - size);
}

GuardedBytes::~GuardedBytes() { munmap(mapping_, mappingSize_); }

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
