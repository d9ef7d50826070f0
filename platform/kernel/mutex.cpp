#include "platform/kernel/mutex.h"

#include <pthread.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/shared_object_file.h"

namespace lumaro {
namespace {

void InitRobustMutex(pthread_mutex_t* m) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(m, &attr);
  pthread_mutexattr_destroy(&attr);
}

// A robust, recursive, process-shared pthread mutex: in the backing file of
// its name when named, else in the process's own memory.
class MutexObject : public KernelObject {
 public:
  MutexObject() : KernelObject(KernelObjectKind::kMutex) {}
  ~MutexObject() override {
    if (private_) {
      pthread_mutex_destroy(private_);
      delete private_;
    }
  }

  bool OpenNamed(const char* name, bool create) {
    file_ = SharedObjectFile::Open("mutex", name, sizeof(pthread_mutex_t), create,
                                   [](std::uint8_t* data, std::size_t) {
                                     InitRobustMutex(new (data) pthread_mutex_t);
                                   });
    if (!file_) return false;
    mutex_ = reinterpret_cast<pthread_mutex_t*>(file_->data());
    return true;
  }
  void MakePrivate() {
    private_ = new pthread_mutex_t;
    InitRobustMutex(private_);
    mutex_ = private_;
  }
  bool created() const { return !file_ || file_->created(); }

  DWORD Wait(DWORD timeout_ms) override {
    int rc;
    if (timeout_ms == INFINITE) {
      rc = pthread_mutex_lock(mutex_);
    } else if (timeout_ms == 0) {
      rc = pthread_mutex_trylock(mutex_);
      if (rc == EBUSY) rc = ETIMEDOUT;
    } else {
      auto deadline = RealDeadlineAfter(timeout_ms);
      auto since_epoch = deadline.time_since_epoch();
      timespec ts;
      ts.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
      ts.tv_nsec = static_cast<long>((since_epoch - std::chrono::seconds(ts.tv_sec)).count() % 1000000000);
      rc = pthread_mutex_clocklock(mutex_, CLOCK_MONOTONIC, &ts);
    }
    switch (rc) {
      case 0:
        return WAIT_OBJECT_0;
      case EOWNERDEAD:
        // The holder ended without releasing it: we own it now, abandoned.
        pthread_mutex_consistent(mutex_);
        return WAIT_ABANDONED;
      case ETIMEDOUT:
        return WAIT_TIMEOUT;
      default:
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
  }

  bool Release() { return pthread_mutex_unlock(mutex_) == 0; }

 private:
  std::unique_ptr<SharedObjectFile> file_;
  pthread_mutex_t* private_ = nullptr;
  pthread_mutex_t* mutex_ = nullptr;
};

HANDLE Publish(std::shared_ptr<MutexObject> mutex) {
  HANDLE h = InsertKernelObject(std::move(mutex));
  if (!h) SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return h;
}

}  // namespace
}  // namespace lumaro

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
  auto mutex = std::make_shared<lumaro::MutexObject>();
  if (name && *name) {
    if (!mutex->OpenNamed(name, true)) return nullptr;
  } else {
    mutex->MakePrivate();
  }
  bool created = mutex->created();
  if (initial_owner && created) mutex->Wait(INFINITE);
  HANDLE h = lumaro::Publish(std::move(mutex));
  if (h) SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return h;
}


HANDLE OpenMutex(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto mutex = std::make_shared<lumaro::MutexObject>();
  if (!mutex->OpenNamed(name, false)) return nullptr;
  return lumaro::Publish(std::move(mutex));
}


BOOL ReleaseMutex(HANDLE handle) {
  auto mutex = lumaro::LookupKernelObject<lumaro::MutexObject>(handle, lumaro::KernelObjectKind::kMutex);
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!mutex->Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
