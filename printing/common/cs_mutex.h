// A mutex shared by every process, named "SHRMUT_" + name. Acquires by the
// owner nest; Release tells whether an outer acquire still holds it.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "printing/common/basekit_api.h"

class BASEKIT_API CSMutex {
 public:
  // When the kernel object cannot be made the mutex stays unusable: its
  // acquire and release then fail.
  explicit CSMutex(const char* name);
  explicit CSMutex(const char16_t* name);
  virtual ~CSMutex();
  CSMutex(const CSMutex&) = delete;
  CSMutex& operator=(const CSMutex&) = delete;

  // Waits without a time limit: 0, or -2821.
  std::int32_t Aquire();
  // 0 when fully released, 2823 while an outer acquire still holds it, -2821.
  std::int32_t Release();

 private:
  void Open(const char* name);

  HANDLE handle_ = nullptr;
  std::uint32_t depth_ = 0;  // acquires of the current holder; only the holder touches it
};
