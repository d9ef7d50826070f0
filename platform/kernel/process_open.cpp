#include "platform/kernel/process_open.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"

namespace lumaro {
namespace {

// A process this one did not start: watched through a pidfd, which becomes
// readable when the process ends (a zombie has ended too), or by signal 0
// where the host has no pidfds.
class OpenedProcessObject : public KernelObject {
 public:
  OpenedProcessObject(pid_t pid, int pidfd) : KernelObject(KernelObjectKind::kOther), pid_(pid), pidfd_(pidfd) {}
  ~OpenedProcessObject() override {
    if (pidfd_ >= 0) close(pidfd_);
  }

  DWORD Wait(DWORD timeout_ms) override {
    const auto deadline = RealDeadlineAfter(timeout_ms == INFINITE ? 0 : timeout_ms);
    for (;;) {
      if (Ended()) return WAIT_OBJECT_0;
      int wait_ms = 50;
      if (timeout_ms != INFINITE) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return WAIT_TIMEOUT;
        wait_ms = static_cast<int>(std::min<long long>(left.count(), 50));
      }
      if (pidfd_ >= 0) {
        pollfd p{pidfd_, POLLIN, 0};
        poll(&p, 1, wait_ms);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(wait_ms, 5)));
      }
    }
  }

  DWORD ProcessId() const override { return static_cast<DWORD>(pid_); }

 private:
  bool Ended() const {
    if (pidfd_ >= 0) {
      pollfd p{pidfd_, POLLIN, 0};
      return poll(&p, 1, 0) > 0;
    }
    return kill(pid_, 0) != 0 && errno != EPERM;
  }

  pid_t pid_;
  int pidfd_;
};

}  // namespace
}  // namespace lumaro

HANDLE OpenProcess(DWORD, BOOL, DWORD process_id) {
  const auto pid = static_cast<pid_t>(process_id);
  if (pid <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) {
    const bool gone = errno == ESRCH || errno == EINVAL;
    // Without a descriptor (none left, or no pidfds on this host) signal 0
    // tells whether it runs.
    if (gone || (kill(pid, 0) != 0 && errno != EPERM)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  HANDLE handle = lumaro::InsertKernelObject(std::make_shared<lumaro::OpenedProcessObject>(pid, pidfd));
  if (handle == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

DWORD GetProcessId(HANDLE process) {
  auto object = lumaro::LookupKernelObject(process);
  const DWORD id = object ? object->ProcessId() : 0;
  if (id == 0) SetLastError(ERROR_INVALID_HANDLE);
  return id;
}
