// What the library keeps per process (its view of the shared area, its mutex)
// and in its 16-byte shared data section, the same memory in every process:
//   0 u32 processes attached, 4 u32 event table, 8 u32 list "LockObjects",
//   12 u32 list "LockObjectClients".
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace objbus {

void AttachProcess(HINSTANCE instance);
void DetachProcess();

// A process that changes roots (a test between its cases) leaves the old
// root's objects and attaches to the new root's; every export calls this first.
void FollowRoot();

DWORD EventTableHandle();
DWORD LockObjectsList();
DWORD LockObjectClientsList();

// Holds "qxVatraMutex" for the life of this object; a wait of more than
// 5000 ms goes on without it.
class VatraLock {
 public:
  VatraLock();
  ~VatraLock();
  VatraLock(const VatraLock&) = delete;
  VatraLock& operator=(const VatraLock&) = delete;

 private:
  bool owned_ = false;
};

}  // namespace objbus
