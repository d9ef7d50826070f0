// The per-process table of kernel handles (files, mutexes, sections, threads,
// processes, global memory). Internal to platform: other facilities of the
// layer register their own object kinds here, so that CloseHandle and the wait
// functions work on all of them.
//
// A handle value is (generation << 20 | slot + 1): a closed handle stays
// invalid after its slot is reused, until the 12-bit generation wraps.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/wintypes.h"

namespace lumaro {

enum class KernelObjectKind { kFile, kMutex, kSection, kThread, kProcess, kGlobalMemory, kEvent, kOther };

class KernelObject {
 public:
  explicit KernelObject(KernelObjectKind kind) : kind_(kind) {}
  virtual ~KernelObject() = default;
  KernelObjectKind kind() const { return kind_; }

  // Waits at most `timeout_ms` of the root clock (INFINITE for ever) for the
  // object to be signalled; answers WAIT_OBJECT_0, WAIT_TIMEOUT,
  // WAIT_ABANDONED or WAIT_FAILED. Objects that cannot be waited on fail.
  virtual DWORD Wait(DWORD timeout_ms);
  // The process a process object stands for (GetProcessId); 0 for others.
  virtual DWORD ProcessId() const { return 0; }

 private:
  KernelObjectKind kind_;
};

// Adds an object to the table; null when the table is full.
HANDLE InsertKernelObject(std::shared_ptr<KernelObject> object);
// The object behind a live handle (of the given kind, if one is given), or null.
std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle);
template <class T>
std::shared_ptr<T> LookupKernelObject(HANDLE handle, KernelObjectKind kind) {
  auto object = LookupKernelObject(handle);
  if (!object || object->kind() != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}
// Removes a handle; the object lives on while other references hold it.
// False when the handle was not live.
bool RemoveKernelObject(HANDLE handle);

}  // namespace lumaro
