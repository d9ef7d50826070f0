// Host memory through the callback table: every block the band renderer uses
// for display-list data is a host handle that it locks to reach.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"

namespace bandmill {

struct HostMemory {
  const RBPACALLBACKS* callbacks = nullptr;
  void* host = nullptr;
  void* owner = nullptr;

  std::uint32_t Alloc(std::uint16_t flags, std::uint32_t size) const {
    return callbacks->RBPAGlobalAlloc(host, owner, flags, size);
  }
  void* Lock(std::uint32_t handle) const { return callbacks->RBPAGlobalLock(host, handle); }
  void Unlock(std::uint32_t handle) const { callbacks->RBPAGlobalUnLock(host, handle); }
  void Free(std::uint32_t handle) const { callbacks->RBPAGlobalFree(host, handle, owner); }
  std::uint32_t ReAlloc(std::uint32_t handle, std::uint32_t size, std::uint32_t flags) const {
    return callbacks->RBPAGlobalReAlloc(host, 0, handle, size, flags);
  }
  void UnlockFree(std::uint32_t handle) const {
    Unlock(handle);
    Free(handle);
  }

  // Allocates and locks; on a lock failure the block is freed again. Returns
  // null (and handle 0) on either failure.
  void* AllocLocked(std::uint16_t flags, std::uint32_t size, std::uint32_t* handle) const {
    *handle = Alloc(flags, size);
    if (*handle == 0) return nullptr;
    void* p = Lock(*handle);
    if (p == nullptr) {
      Free(*handle);
      *handle = 0;
    }
    return p;
  }
};

// A block of host memory that one call takes and gives back on every way
// out: allocated zero-filled and locked, unlocked and freed at the end.
class HostBlock {
 public:
  HostBlock() = default;
  ~HostBlock() { Release(); }
  HostBlock(const HostBlock&) = delete;
  HostBlock& operator=(const HostBlock&) = delete;

  std::uint8_t* Take(const HostMemory& memory, std::uint32_t size) {
    Release();
    memory_ = memory;
    data_ = static_cast<std::uint8_t*>(memory.AllocLocked(0x42, size, &handle_));
    return data_;
  }
  void Release() {
    if (data_ != nullptr) memory_.UnlockFree(handle_);
    data_ = nullptr;
    handle_ = 0;
  }
  std::uint8_t* data() const { return data_; }

 private:
  HostMemory memory_;
  std::uint32_t handle_ = 0;
  std::uint8_t* data_ = nullptr;
};

}  // namespace bandmill
