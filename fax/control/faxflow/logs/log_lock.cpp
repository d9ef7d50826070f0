// The lock of log_lock.h.
#include "fax/control/faxflow/logs/log_lock.h"

#include <string>

#include "platform/base/system_root.h"

namespace faxflow {
namespace {

constexpr DWORD kWaitMs = 5000;

// The process keeps one handle of the mutex (per system root) for its life:
// a named object whose last handle closes is made anew at the next open,
// which costs more than the log step it guards.
struct ProcessMutex {
  HANDLE handle = nullptr;
  std::string root;
};
ProcessMutex process_mutex;

HANDLE LogMutex() {
  std::string root = lumaro::SystemRootDirectory();
  if (process_mutex.handle && process_mutex.root == root) return process_mutex.handle;
  if (process_mutex.handle) CloseHandle(process_mutex.handle);
  process_mutex.root = root;
  process_mutex.handle = CreateMutex(nullptr, FALSE, "qxFaxLogMutex");
  return process_mutex.handle;
}

}  // namespace

FaxLogLock::FaxLogLock() {
  mutex_ = LogMutex();
  if (!mutex_) return;
  DWORD got = WaitForSingleObject(mutex_, kWaitMs);
  held_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
}

FaxLogLock::~FaxLogLock() {
  if (held_) ReleaseMutex(mutex_);
}

}  // namespace faxflow
