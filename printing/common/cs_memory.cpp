/*
 * Wraps movable Windows global memory in small heap descriptors and adds plain byte operations on
 * caller buffers. A descriptor comes from CSAllocMemory, is locked to get a data pointer,
 * unlocked, and finally handed to CSDisposeMemory, which ends its life. Allocation and resizing
 * both consult one shared failure counter before they ask the system for storage.
 */
#include "printing/common/cs_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/windows.h"
#include "printing/common/memory_faults.h"
#include "printing/common/memory_probe.h"

// A movable global memory block and its size.
struct CSMemObject {
  HGLOBAL handle = nullptr;
  std::uint32_t size = 0;
};

namespace basekit_internal {
namespace {
std::atomic<int> g_failures{0};
}

void FailStorageRequests(int count) { g_failures.store(count); }

// Uses up one pending failure per call: after a count of 2, two requests fail and the third goes
// through. A lost exchange reloads left, so concurrent callers cannot consume the same failure.
bool StorageRequestFails() {
  int left = g_failures.load();
  while (left > 0) {
    if (g_failures.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

}  // namespace basekit_internal

extern "C" {

std::int32_t CSAllocMemory(std::uint32_t size, std::uint32_t /*alignOption*/, CSMemObject** place,
                           std::uint32_t /*reserved*/) {
  if (place == nullptr) return kCSMemNoObject;
  *place = nullptr;
  if (basekit_internal::StorageRequestFails()) return kCSMemNoObject;
  auto* object = new (std::nothrow) CSMemObject;
  if (object == nullptr) return kCSMemNoObject;
  object->handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (object->handle == nullptr) {
    delete object;
    return kCSMemNoObject;
  }
  object->size = size;
  *place = object;
  return 0;
}

std::int32_t CSLockMemory(CSMemObject* object, void** data) {
  if (data != nullptr) *data = nullptr;
  if (object == nullptr || data == nullptr) return kCSMemNoObject;
  *data = GlobalLock(object->handle);
  return *data != nullptr ? 0 : kCSMemNoObject;
}

std::int32_t CSUnlockMemory(CSMemObject* object) {
  if (object == nullptr) return kCSMemNoObject;
  // GlobalUnlock also returns zero when the last lock goes, so its result alone does not tell
  // failure from success and is not passed on.
  GlobalUnlock(object->handle);
  return 0;
}

std::int32_t CSDisposeMemory(CSMemObject* object) {
  if (object == nullptr) return kCSMemNoObject;
  bool freed = GlobalFree(object->handle) == nullptr;
  // The descriptor goes even when the system refuses to free the storage, so the pointer is dead
  // whatever this call returns.
  delete object;
  return freed ? 0 : kCSMemNoObject;
}

void CSCopyMemory(const void* source, void* destination, std::uint32_t count) {
  // With the count test, null pointers are fine for a zero count, which memmove itself does not
  // allow.
  if (count != 0) std::memmove(destination, source, count);
}

void CSSetMemory(void* destination, std::uint32_t count, std::uint8_t value) {
  if (count != 0) std::memset(destination, value, count);
}

void CSZeroMemory(void* destination, std::uint32_t count) { CSSetMemory(destination, count, 0); }

std::int32_t CSCompareMemory(const void* first, const void* second, std::uint32_t count) {
  if (count == 0) return 0;
  int order = std::memcmp(first, second, count);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CSFlipMemory(void* destination, const void* source, std::uint32_t count) {
  auto* out = static_cast<std::uint8_t*>(destination);
  const auto* in = static_cast<const std::uint8_t*>(source);
  for (std::uint32_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(~in[i]);
}

int CSIsValidReadPtr(const void* pointer, std::uint32_t count) {
  return basekit_internal::AreaHasAccess(pointer, count, false) ? 1 : 0;
}

int CSIsValidWritePtr(void* pointer, std::uint32_t count) {
  return basekit_internal::AreaHasAccess(pointer, count, true) ? 1 : 0;
}

}  // extern "C"

namespace basekit_internal {

// Storage size of a memory object, for the block classes.
std::uint32_t MemObjectSize(const CSMemObject* object) { return object ? object->size : 0; }

// Grows or shrinks the storage in place of the object; the old storage stays on failure.
bool ResizeMemObject(CSMemObject* object, std::uint32_t size) {
  if (object == nullptr || StorageRequestFails()) return false;
  // The storage may move, so a data pointer from an earlier lock must be fetched again. Added
  // bytes are not zeroed, unlike those of a fresh allocation.
  if (GlobalReAlloc(object->handle, size, GMEM_MOVEABLE) == nullptr) return false;
  object->size = size;
  return true;
}

}  // namespace basekit_internal
