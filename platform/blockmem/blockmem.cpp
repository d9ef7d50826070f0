#include "platform/blockmem/blockmem.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/byte_order.h"
#include "platform/blockmem/area_layout.h"
#include "platform/blockmem/area_tags.h"
#include "platform/windows.h"

namespace lumaro::blockmem {
namespace {

std::uint32_t Round8(std::uint32_t n) { return (n + 7) & ~7u; }

// One area as this process maps it.
class Area {
 public:
  Area(std::string name, HANDLE section, HANDLE mutex, std::uint8_t* base, std::size_t size)
      : name_(std::move(name)), section_(section), mutex_(mutex), base_(base), size_(size) {}
  ~Area() {
    UnmapViewOfFile(base_);
    CloseHandle(section_);
    CloseHandle(mutex_);
  }

  const std::string& name() const { return name_; }
  int uses = 1;

  // Runs `f` with the area's mutex held (a holder that died leaves it to us).
  template <class F>
  auto Locked(F f) {
    WaitForSingleObject(mutex_, INFINITE);
    struct Release {
      HANDLE m;
      ~Release() { ReleaseMutex(m); }
    } release{mutex_};
    return f();
  }

  void InitIfFresh(std::uint32_t heap_request) {
    if (std::memcmp(base_, "BMEM", 4) == 0) return;
    std::uint32_t slots = std::clamp<std::uint32_t>(heap_request / 32, 64, kMaxSlots);
    std::uint32_t table = kHeaderSize;
    std::uint32_t heap = Round8(table + slots * kSlotSize);
    std::uint32_t heap_size = static_cast<std::uint32_t>(size_) - heap;
    StoreLE32(base_ + 4, kVersion);
    StoreLE32(base_ + kSlotCountAt, slots);
    StoreLE32(base_ + kTableAt, table);
    StoreLE32(base_ + kHeapAt, heap);
    StoreLE32(base_ + kHeapSizeAt, heap_size);
    StoreLE32(base_ + kTagAt, AreaTagOf(name_));
    StoreLE32(base_ + kNextSlotAt, 0);
    // Generations start at a value of this area's own, so a handle kept from
    // an earlier area of the same name is most likely refused as well.
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    auto first = static_cast<std::uint16_t>((now.tv_nsec ^ getpid()) & kGenerationMask);
    for (std::uint32_t slot = 0; slot < slots; ++slot) StoreLE16(SlotAt(slot) + kSlotGenerationAt, first);
    StoreLE32(base_ + heap, heap_size);  // one free chunk
    StoreLE32(base_ + heap + 4, 0);
    std::memcpy(base_, "BMEM", 4);
  }

  // The slot of a live block handle of this area, or -1.
  long SlotOf(DWORD block) const {
    if (!block || TagOfHandle(block) != Tag()) return -1;
    std::uint32_t slot = SlotOfHandle(block);
    if (slot >= Slots()) return -1;
    const std::uint8_t* s = SlotAt(slot);
    if (LoadLE32(s + kSlotChunkAt) == 0 || LoadLE16(s + kSlotGenerationAt) != GenerationOfHandle(block)) return -1;
    return static_cast<long>(slot);
  }

  // Slots are taken in turn from where the last search ended, so a freed
  // slot is reused as late as can be and its old handles stay refused.
  DWORD Alloc(std::uint32_t size) {
    std::uint32_t slots = Slots();
    if (slots == 0) return 0;
    std::uint32_t start = LoadLE32(base_ + kNextSlotAt) % slots;
    std::uint32_t slot = start;
    while (LoadLE32(SlotAt(slot) + kSlotChunkAt) != 0) {
      slot = (slot + 1) % slots;
      if (slot == start) return 0;
    }
    std::uint32_t chunk = TakeChunk(size, slot);
    if (!chunk) return 0;
    std::uint8_t* s = SlotAt(slot);
    auto generation = static_cast<std::uint16_t>((LoadLE16(s + kSlotGenerationAt) + 1) & kGenerationMask);
    if (generation == 0) generation = 1;
    StoreLE32(s + kSlotChunkAt, chunk);
    StoreLE32(s + kSlotSizeAt, size);
    StoreLE16(s + kSlotGenerationAt, generation);
    StoreLE16(s + kSlotLocksAt, 0);
    StoreLE32(base_ + kNextSlotAt, (slot + 1) % slots);
    std::memset(base_ + chunk + kChunkHeader, 0, Round8(size));
    return HandleOf(Tag(), generation, slot);
  }

  bool ReAlloc(std::uint32_t slot, std::uint32_t size) {
    std::uint8_t* s = SlotAt(slot);
    std::uint32_t chunk = LoadLE32(s + kSlotChunkAt), old_size = LoadLE32(s + kSlotSizeAt);
    std::uint32_t need = kChunkHeader + Round8(std::max<std::uint32_t>(size, 1));
    MergeFollowing(chunk);
    if (LoadLE32(base_ + chunk) >= need) {
      Split(chunk, need);
    } else {
      if (LoadLE16(s + kSlotLocksAt) != 0) return false;  // locked somewhere: it cannot move
      std::uint32_t moved = TakeChunk(size, slot);
      if (!moved) return false;
      std::memcpy(base_ + moved + kChunkHeader, base_ + chunk + kChunkHeader, old_size);
      Release(chunk);
      chunk = moved;
      StoreLE32(s + kSlotChunkAt, chunk);
    }
    if (size > old_size) std::memset(base_ + chunk + kChunkHeader + old_size, 0, size - old_size);
    StoreLE32(s + kSlotSizeAt, size);
    return true;
  }

  void Free(std::uint32_t slot) {
    std::uint8_t* s = SlotAt(slot);
    Release(LoadLE32(s + kSlotChunkAt));
    StoreLE32(s + kSlotChunkAt, 0);
    StoreLE32(s + kSlotSizeAt, 0);
    StoreLE16(s + kSlotLocksAt, 0);
  }

  void* Lock(std::uint32_t slot) {
    std::uint8_t* s = SlotAt(slot);
    StoreLE16(s + kSlotLocksAt, static_cast<std::uint16_t>(std::min<int>(LoadLE16(s + kSlotLocksAt) + 1, 0xFFFF)));
    return base_ + LoadLE32(s + kSlotChunkAt) + kChunkHeader;
  }
  void Unlock(std::uint32_t slot) {
    std::uint8_t* s = SlotAt(slot);
    if (std::uint16_t locks = LoadLE16(s + kSlotLocksAt)) StoreLE16(s + kSlotLocksAt, static_cast<std::uint16_t>(locks - 1));
  }
  DWORD Size(std::uint32_t slot) const { return LoadLE32(SlotAt(slot) + kSlotSizeAt); }

 private:
  std::uint32_t Tag() const { return LoadLE32(base_ + kTagAt); }
  std::uint32_t Slots() const { return LoadLE32(base_ + kSlotCountAt); }
  std::uint8_t* SlotAt(std::uint32_t slot) const { return base_ + LoadLE32(base_ + kTableAt) + slot * kSlotSize; }
  std::uint32_t HeapStart() const { return LoadLE32(base_ + kHeapAt); }
  std::uint32_t HeapEnd() const { return HeapStart() + LoadLE32(base_ + kHeapSizeAt); }

  // First fit; the chunk is split when the rest can hold a chunk.
  std::uint32_t TakeChunk(std::uint32_t size, std::uint32_t slot) {
    std::uint32_t need = kChunkHeader + Round8(std::max<std::uint32_t>(size, 1));
    for (std::uint32_t at = HeapStart(); at < HeapEnd();) {
      std::uint32_t chunk_size = LoadLE32(base_ + at);
      if (chunk_size < kChunkHeader || at + chunk_size > HeapEnd()) return 0;  // damaged: refuse
      if (LoadLE32(base_ + at + 4) == 0) {
        MergeFollowing(at);
        chunk_size = LoadLE32(base_ + at);
        if (chunk_size >= need) {
          Split(at, need);
          StoreLE32(base_ + at + 4, slot + 1);
          return at;
        }
      }
      at += chunk_size;
    }
    return 0;
  }

  void MergeFollowing(std::uint32_t at) {
    for (;;) {
      std::uint32_t next = at + LoadLE32(base_ + at);
      if (next >= HeapEnd() || LoadLE32(base_ + next + 4) != 0) return;
      StoreLE32(base_ + at, LoadLE32(base_ + at) + LoadLE32(base_ + next));
    }
  }

  void Split(std::uint32_t at, std::uint32_t need) {
    std::uint32_t chunk_size = LoadLE32(base_ + at);
    if (chunk_size - need < kChunkHeader + 8) return;
    StoreLE32(base_ + at, need);
    StoreLE32(base_ + at + need, chunk_size - need);
    StoreLE32(base_ + at + need + 4, 0);
  }

  void Release(std::uint32_t chunk) {
    StoreLE32(base_ + chunk + 4, 0);
    MergeFollowing(chunk);
  }

  std::string name_;
  HANDLE section_;
  HANDLE mutex_;
  std::uint8_t* base_;
  std::size_t size_;
};

struct AreaTable {
  std::mutex lock;
  std::map<DWORD, std::unique_ptr<Area>> areas;
  DWORD next = 1;
};

AreaTable& Areas() {
  static auto* table = new AreaTable;
  return *table;
}

// Runs `f(area)` for a live area handle of this process, else answers `none`.
template <class R, class F>
R WithArea(DWORD handle, R none, F f) {
  AreaTable& t = Areas();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.areas.find(handle);
  if (it == t.areas.end()) return none;
  Area& area = *it->second;
  return area.Locked([&] { return f(area); });
}

}  // namespace
}  // namespace lumaro::blockmem

using lumaro::blockmem::Area;

DWORD memCreateSharedArea(DWORD size, LPCSTR name, DWORD, DWORD* out) {
  using namespace lumaro::blockmem;
  if (out) *out = 0;
  if (!name || !*name || size < 1024 || size > (64u << 20)) return 0;
  AreaTable& t = Areas();
  std::lock_guard<std::mutex> guard(t.lock);
  for (auto& [handle, area] : t.areas) {
    if (area->name() == name) {
      ++area->uses;
      return handle;
    }
  }
  std::string object = std::string("blockmem:") + name;
  HANDLE mutex = CreateMutex(nullptr, FALSE, object.c_str());
  if (!mutex) return 0;
  // Room for the header and slot table on top of the heap asked for.
  DWORD section_size = size + kHeaderSize + std::min<DWORD>(size / 32, kMaxSlots) * kSlotSize + 64 * kSlotSize + 8;
  WaitForSingleObject(mutex, INFINITE);
  HoldAreaTags();
  HANDLE section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, section_size, object.c_str());
  bool created = section && GetLastError() != ERROR_ALREADY_EXISTS;
  auto* base = section ? static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
  if (!base) {
    ReleaseMutex(mutex);
    if (section) CloseHandle(section);
    CloseHandle(mutex);
    return 0;
  }
  auto area = std::make_unique<Area>(name, section, mutex, base, lumaro::FileMappingSize(section));
  area->InitIfFresh(size);
  ReleaseMutex(mutex);
  if (out) *out = created ? 1 : 0;
  DWORD handle = t.next++;
  t.areas[handle] = std::move(area);
  return handle;
}

void memReleaseSharedArea(DWORD handle) {
  using namespace lumaro::blockmem;
  std::unique_ptr<Area> doomed;
  AreaTable& t = Areas();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.areas.find(handle);
  if (it == t.areas.end() || --it->second->uses > 0) return;
  doomed = std::move(it->second);
  t.areas.erase(it);
}

DWORD memAllocBlock(DWORD area, DWORD size) {
  if (size > lumaro::blockmem::kMaxBlock) return 0;
  return lumaro::blockmem::WithArea(area, DWORD{0}, [&](Area& a) { return a.Alloc(size); });
}

DWORD memReAllocBlock(DWORD area, DWORD block, DWORD size) {
  if (size > lumaro::blockmem::kMaxBlock) return 0;
  return lumaro::blockmem::WithArea(area, DWORD{0}, [&](Area& a) -> DWORD {
    long slot = a.SlotOf(block);
    return slot >= 0 && a.ReAlloc(static_cast<std::uint32_t>(slot), size) ? block : 0;
  });
}

void memFreeBlock(DWORD area, DWORD block) {
  lumaro::blockmem::WithArea(area, 0, [&](Area& a) {
    long slot = a.SlotOf(block);
    if (slot >= 0) a.Free(static_cast<std::uint32_t>(slot));
    return 0;
  });
}

LPVOID memLockBlock(DWORD area, DWORD block) {
  return lumaro::blockmem::WithArea(area, static_cast<void*>(nullptr), [&](Area& a) -> void* {
    long slot = a.SlotOf(block);
    return slot >= 0 ? a.Lock(static_cast<std::uint32_t>(slot)) : nullptr;
  });
}

void memUnlockBlock(DWORD area, DWORD block) {
  lumaro::blockmem::WithArea(area, 0, [&](Area& a) {
    long slot = a.SlotOf(block);
    if (slot >= 0) a.Unlock(static_cast<std::uint32_t>(slot));
    return 0;
  });
}

namespace lumaro {
DWORD BlockSize(DWORD area, DWORD block) {
  return blockmem::WithArea(area, DWORD{0}, [&](blockmem::Area& a) -> DWORD {
    long slot = a.SlotOf(block);
    return slot >= 0 ? a.Size(static_cast<std::uint32_t>(slot)) : 0;
  });
}
}  // namespace lumaro
