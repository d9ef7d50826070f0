#include "printing/common/memory_probe.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

namespace basekit_internal {

namespace {

// How far from `start` the area stays accessible, walking the mapping table
// (in address order) until `end` is covered or a gap or refused mapping comes.
std::uintptr_t AccessibleUpTo(std::uintptr_t start, std::uintptr_t end, bool write) {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) return start;
  std::uintptr_t covered = start;
  char line[512];
  while (covered < end && std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long low = 0, high = 0;
    char perms[5] = {};
    if (std::sscanf(line, "%lx-%lx %4s", &low, &high, perms) != 3) continue;
    if (high <= covered) continue;
    if (low > covered) break;
    if (perms[0] != 'r' || (write && perms[1] != 'w')) break;
    covered = high;
  }
  std::fclose(maps);
  return covered;
}

// The high end of the calling thread's stack, found once per thread (0 when
// unknown). Reading the mapping table costs about as much as a page of
// drawing when a process maps many libraries, and most probes are of a
// caller's own local buffer.
std::uintptr_t StackTop() {
  thread_local const std::uintptr_t top = [] {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return std::uintptr_t{0};
    void* low = nullptr;
    std::size_t size = 0;
    const int r = pthread_attr_getstack(&attributes, &low, &size);
    pthread_attr_destroy(&attributes);
    return r == 0 ? reinterpret_cast<std::uintptr_t>(low) + size : std::uintptr_t{0};
  }();
  return top;
}

// Whether [start, end) lies on the calling thread's stack between this frame
// and the stack's top: that stretch is always mapped for reading and writing.
bool OnLiveStack(std::uintptr_t start, std::uintptr_t end) {
  const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  const std::uintptr_t top = StackTop();
  return top != 0 && frame <= start && end <= top;
}

}  // namespace

bool AreaHasAccess(const void* pointer, std::uint32_t count, bool write) {
  if (pointer == nullptr) return false;
  auto start = reinterpret_cast<std::uintptr_t>(pointer);
  std::uintptr_t end = start + (count == 0 ? 1 : count);
  if (end < start) return false;
  if (OnLiveStack(start, end)) return true;
  return AccessibleUpTo(start, end, false) >= end && (!write || AccessibleUpTo(start, end, true) >= end);
}

std::uint32_t ReadableBytesAt(const void* pointer, std::uint32_t limit) {
  if (pointer == nullptr || limit == 0) return 0;
  auto start = reinterpret_cast<std::uintptr_t>(pointer);
  std::uintptr_t end = start + limit < start ? UINTPTR_MAX : start + limit;
  std::uintptr_t reach = AccessibleUpTo(start, end, false);
  return reach > start ? static_cast<std::uint32_t>((reach < end ? reach : end) - start) : 0;
}

}  // namespace basekit_internal
