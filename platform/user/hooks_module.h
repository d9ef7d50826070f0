// What the hooks need of the host (internal to platform): where a module's
// object lies in this process, and whether another process still runs.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace lumaro::user {

// The load address of the object whose file is the module's (0 when it is
// not loaded), from which procedures are recorded as offsets.
std::uintptr_t ModuleBase(HMODULE module);
// Whether `address` lies in the module's object.
bool ModuleHolds(HMODULE module, const void* address);

// A process watched for its end: a descriptor the kernel marks once the
// process has ended, opened for `pid` while it is the process that started
// at `start` (else it counts as ended at once). Where the host gives no such
// descriptor, the process's start time is read again instead.
class ProcessWatch {
 public:
  ProcessWatch(pid_t pid, std::uint64_t start);
  ~ProcessWatch();
  ProcessWatch(const ProcessWatch&) = delete;
  ProcessWatch& operator=(const ProcessWatch&) = delete;
  bool Ended() const;

 private:
  friend bool AnyEnded(const std::vector<std::unique_ptr<ProcessWatch>>& watches);
  pid_t pid_;
  std::uint64_t start_;
  int fd_ = -1;
  bool gone_ = false;  // ended before the descriptor could be had
};

// Whether any of the watched processes has ended (one poll of them all).
bool AnyEnded(const std::vector<std::unique_ptr<ProcessWatch>>& watches);

}  // namespace lumaro::user
