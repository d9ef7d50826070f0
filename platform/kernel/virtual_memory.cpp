// The regions of VirtualAlloc over anonymous private mappings. The table of
// regions keeps each page's state (0 while only reserved, else its rights),
// so that a commit or protection change outside a region this layer made,
// or across two of them, is refused as Windows refuses it.
#include "platform/kernel/virtual_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/kernel/error.h"

namespace {

constexpr std::uintptr_t kGranularity = 65536;

struct Region {
  std::size_t size;
  std::vector<DWORD> pages;  // 0: reserved only
};

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}

// Base address to region; lives as long as the process.
std::map<std::uintptr_t, Region>& Regions() {
  static auto* regions = new std::map<std::uintptr_t, Region>;
  return *regions;
}

std::uintptr_t PageSize() {
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// The mapping's protection for a page right; -1 for rights private pages
// cannot have.
int ProtectionOf(DWORD rights) {
  switch (rights) {
    case PAGE_NOACCESS: return PROT_NONE;
    case PAGE_READONLY: return PROT_READ;
    case PAGE_READWRITE: return PROT_READ | PROT_WRITE;
    case PAGE_EXECUTE: return PROT_EXEC;
    case PAGE_EXECUTE_READ: return PROT_READ | PROT_EXEC;
    case PAGE_EXECUTE_READWRITE: return PROT_READ | PROT_WRITE | PROT_EXEC;
    default: return -1;
  }
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The region holding [first, last) whole, and the index of first's page;
// null when the range leaves the regions of this layer.
Region* RegionOf(std::uintptr_t first, std::uintptr_t last, std::size_t* page_index) {
  auto& regions = Regions();
  auto it = regions.upper_bound(first);
  if (it == regions.begin()) return nullptr;
  --it;
  if (last > it->first + it->second.size || first < it->first) return nullptr;
  *page_index = (first - it->first) / PageSize();
  return &it->second;
}

// A fresh mapping of `size` bytes whose base lies on the granularity.
void* MapAligned(std::size_t size, int protection) {
  const std::size_t slack = kGranularity - PageSize();
  void* raw = mmap(nullptr, size + slack, protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t base = (start + kGranularity - 1) & ~(kGranularity - 1);
  if (base > start) munmap(raw, base - start);
  const std::uintptr_t tail = base + size, end = start + size + slack;
  if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
  return reinterpret_cast<void*>(base);
}

LPVOID NewRegion(std::size_t size, DWORD type, DWORD protect) {
  const bool commit = (type & MEM_COMMIT) != 0;
  void* base = MapAligned(size, commit ? ProtectionOf(protect) : PROT_NONE);
  if (base == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Regions()[reinterpret_cast<std::uintptr_t>(base)] = Region{size, std::vector<DWORD>(size / PageSize(), commit ? protect : 0)};
  return base;
}

}  // namespace

LPVOID VirtualAlloc(LPVOID address, std::size_t size, DWORD type, DWORD protect) {
  const std::uintptr_t page = PageSize();
  if (size == 0 || (type & ~(MEM_COMMIT | MEM_RESERVE)) != 0 || (type & (MEM_COMMIT | MEM_RESERVE)) == 0 ||
      ProtectionOf(protect) < 0 || size > SIZE_MAX - kGranularity) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lock(TableMutex());
  if (address == nullptr) return NewRegion((size + page - 1) / page * page, type, protect);
  if (!(type & MEM_COMMIT)) {
    // A reservation at a chosen address is not offered: nothing asks for one.
    SetLastError(ERROR_INVALID_ADDRESS);
    return nullptr;
  }
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t first = at & ~(page - 1), last = (at + size + page - 1) & ~(page - 1);
  std::size_t index = 0;
  Region* region = RegionOf(first, last, &index);
  if (region == nullptr || mprotect(reinterpret_cast<void*>(first), last - first, ProtectionOf(protect)) != 0) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return nullptr;
  }
  for (std::uintptr_t p = first; p < last; p += page) region->pages[index++] = protect;
  return reinterpret_cast<LPVOID>(first);
}

BOOL VirtualProtect(LPVOID address, std::size_t size, DWORD protect, PDWORD old) {
  if (old == nullptr || size == 0 || ProtectionOf(protect) < 0) return Fail(ERROR_INVALID_PARAMETER);
  const std::uintptr_t page = PageSize();
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  if (at > UINTPTR_MAX - size - page) return Fail(ERROR_INVALID_PARAMETER);
  const std::uintptr_t first = at & ~(page - 1), last = (at + size + page - 1) & ~(page - 1);
  std::lock_guard lock(TableMutex());
  std::size_t index = 0;
  Region* region = RegionOf(first, last, &index);
  if (region == nullptr) return Fail(ERROR_INVALID_ADDRESS);
  const std::size_t count = (last - first) / page;
  for (std::size_t i = index; i < index + count; ++i)
    if (region->pages[i] == 0) return Fail(ERROR_INVALID_ADDRESS);  // reserved pages have no rights to change
  if (mprotect(reinterpret_cast<void*>(first), last - first, ProtectionOf(protect)) != 0)
    return Fail(ERROR_INVALID_PARAMETER);
  *old = region->pages[index];
  for (std::size_t i = index; i < index + count; ++i) region->pages[i] = protect;
  return TRUE;
}

BOOL VirtualFree(LPVOID address, std::size_t size, DWORD type) {
  const std::uintptr_t page = PageSize();
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::lock_guard lock(TableMutex());
  auto& regions = Regions();
  if (type == MEM_RELEASE) {
    auto it = regions.find(at);
    if (size != 0 || it == regions.end()) return Fail(ERROR_INVALID_PARAMETER);
    munmap(address, it->second.size);
    regions.erase(it);
    return TRUE;
  }
  if (type != MEM_DECOMMIT) return Fail(ERROR_INVALID_PARAMETER);
  if (size == 0) {
    auto it = regions.find(at);
    if (it == regions.end()) return Fail(ERROR_INVALID_ADDRESS);
    size = it->second.size;
  }
  if (at > UINTPTR_MAX - size - page) return Fail(ERROR_INVALID_PARAMETER);
  const std::uintptr_t first = at & ~(page - 1), last = (at + size + page - 1) & ~(page - 1);
  std::size_t index = 0;
  Region* region = RegionOf(first, last, &index);
  if (region == nullptr) return Fail(ERROR_INVALID_ADDRESS);
  // A fresh mapping in place drops the bytes and leaves the pages reserved.
  if (mmap(reinterpret_cast<void*>(first), last - first, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
      MAP_FAILED)
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  for (std::uintptr_t p = first; p < last; p += page) region->pages[index++] = 0;
  return TRUE;
}
