// The lock of log_lock.h.
#include "fax/control/faxflow/logs/log_lock.h"

namespace faxflow {
namespace {
constexpr DWORD kWaitMs = 5000;
}

FaxLogLock::FaxLogLock() {
  mutex_ = CreateMutex(nullptr, FALSE, "qxFaxLogMutex");
  if (!mutex_) return;
  DWORD got = WaitForSingleObject(mutex_, kWaitMs);
  held_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
}

FaxLogLock::~FaxLogLock() {
  if (held_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}

}  // namespace faxflow
