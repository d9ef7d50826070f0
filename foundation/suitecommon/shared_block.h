// Blocks of the carrier's shared area, and the client mutex.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/windows.h"

namespace suitecommon {

DWORD AllocBlock(std::size_t size);
bool ReAllocBlock(DWORD block, std::size_t size);
void FreeBlock(DWORD block);

// A block locked for the life of this object; data() is null when the handle
// does not lock (0, freed, or not of the area).
class LockedBlock {
 public:
  explicit LockedBlock(DWORD block);
  ~LockedBlock();
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  std::uint8_t* data() const { return data_; }

 private:
  DWORD block_;
  std::uint8_t* data_;
};

// Holds "qxClientMutex" (recursive, shared by the processes of the root) for
// the life of this object; a wait of more than 5000 ms goes on without it.
// Closes this carrier's handle of the client mutex (at its detach).
void CloseMutexOfCarrier();

class ClientMutexLock {
 public:
  ClientMutexLock();
  ~ClientMutexLock();
  ClientMutexLock(const ClientMutexLock&) = delete;
  ClientMutexLock& operator=(const ClientMutexLock&) = delete;

 private:
  bool owned_ = false;
};

}  // namespace suitecommon
