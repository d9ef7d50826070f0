// The one copy of the counter block that every process of the system
// shares: a named section of the root ("usagecount.cache": u32 length,
// then 400 bytes), guarded by the named mutex "usagecount.lock", which a
// holder that dies gives up.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace usagecount {

// Holds the guard for its lifetime and gives the cache of the current
// root. A guard that cannot be had within 10 s is gone on without, as the
// cache was kept before there was a guard.
class CacheAccess {
 public:
  CacheAccess();
  ~CacheAccess();
  CacheAccess(const CacheAccess&) = delete;
  CacheAccess& operator=(const CacheAccess&) = delete;

  // The cached length (0 while empty; only 400 and 200 count as filled).
  long Length() const;
  // Copies the cached block into `out` when it is filled; its length, else 0.
  long CopyOut(std::uint8_t* out) const;
  void Store(const std::uint8_t* block, long length);

 private:
  std::uint8_t* cells_;
  HANDLE mutex_;
  bool owned_ = false;
};

}  // namespace usagecount
