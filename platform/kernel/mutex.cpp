#include "platform/kernel/mutex.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "platform/base/system_root.h"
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

// Where a mutex lives: the backing file of its name when named, else the
// process's own memory. One storage per named mutex and root in a process,
// shared by all its handles.
class MutexStorage {
 public:
  explicit MutexStorage(std::unique_ptr<SharedObjectFile> file)
      : file_(std::move(file)), mutex_(reinterpret_cast<pthread_mutex_t*>(file_->data())) {}
  MutexStorage() : private_(std::make_unique<pthread_mutex_t>()), mutex_(private_.get()) {
    InitRobustMutex(mutex_);
  }
  ~MutexStorage() {
    if (private_) pthread_mutex_destroy(mutex_);
  }
  pthread_mutex_t* mutex() const { return mutex_; }
  bool created() const { return !file_ || file_->created(); }

 private:
  std::unique_ptr<SharedObjectFile> file_;
  std::unique_ptr<pthread_mutex_t> private_;
  pthread_mutex_t* mutex_;
};

// The storages of this process: the named ones by root and name while a
// handle holds them, and every storage a thread of the process owns. An
// owner's entry in the C library's robust list points into the storage, and
// the kernel writes there when the owner ends, so the storage stays mapped
// while owned even once its last handle is closed.
struct MutexStorages {
  std::mutex lock;
  std::map<std::string, std::weak_ptr<MutexStorage>> named;
  std::multimap<pid_t, std::shared_ptr<MutexStorage>> owned;  // by owning thread, once per acquisition
};

MutexStorages& Storages() {
  static auto* storages = new MutexStorages;  // lives as long as the process
  return *storages;
}

// The calling thread's kernel id, asked of the kernel once per thread (each
// acquire and release needs it); a forked child asks again, since its one
// thread has an id of its own.
std::atomic<unsigned> g_fork_generation{0};

pid_t ThreadId() {
  static const int registered = pthread_atfork(nullptr, nullptr, [] { g_fork_generation.fetch_add(1); });
  (void)registered;
  thread_local unsigned generation = ~0u;
  thread_local pid_t id = 0;
  const unsigned now = g_fork_generation.load(std::memory_order_relaxed);
  if (generation != now) {
    id = static_cast<pid_t>(syscall(SYS_gettid));
    generation = now;
  }
  return id;
}

bool ThreadAlive(pid_t tid) { return syscall(SYS_tgkill, getpid(), tid, 0) == 0 || errno != ESRCH; }

std::shared_ptr<MutexStorage> NamedStorage(const char* name, bool create) {
  MutexStorages& st = Storages();
  std::lock_guard<std::mutex> guard(st.lock);
  std::string key = SystemRootDirectory() + "|" + name;
  if (auto it = st.named.find(key); it != st.named.end()) {
    if (auto live = it->second.lock()) return live;
  }
  std::erase_if(st.named, [](const auto& entry) { return entry.second.expired(); });
  auto file = SharedObjectFile::Open("mutex", name, sizeof(pthread_mutex_t), create,
                                     [](std::uint8_t* data, std::size_t) {
                                       InitRobustMutex(new (data) pthread_mutex_t);
                                     });
  if (!file) return nullptr;
  auto storage = std::make_shared<MutexStorage>(std::move(file));
  st.named[key] = storage;
  return storage;
}

void HoldWhileOwned(const std::shared_ptr<MutexStorage>& storage, bool previous_owner_died) {
  MutexStorages& st = Storages();
  std::lock_guard<std::mutex> guard(st.lock);
  if (previous_owner_died) {
    // A thread of ours that ended owning it left its entries: they go now.
    std::erase_if(st.owned, [&](const auto& entry) { return entry.second == storage && !ThreadAlive(entry.first); });
  }
  st.owned.emplace(ThreadId(), storage);
}

void DropOneOwnership(const std::shared_ptr<MutexStorage>& storage) {
  std::shared_ptr<MutexStorage> last;  // freed outside the lock
  MutexStorages& st = Storages();
  std::lock_guard<std::mutex> guard(st.lock);
  auto [from, to] = st.owned.equal_range(ThreadId());
  for (auto it = from; it != to; ++it) {
    if (it->second == storage) {
      last = std::move(it->second);
      st.owned.erase(it);
      return;
    }
  }
}

// A robust, recursive, process-shared pthread mutex.
class MutexObject : public KernelObject {
 public:
  explicit MutexObject(std::shared_ptr<MutexStorage> storage)
      : KernelObject(KernelObjectKind::kMutex), storage_(std::move(storage)) {}

  bool created() const { return storage_->created(); }

  DWORD Wait(DWORD timeout_ms) override {
    pthread_mutex_t* m = storage_->mutex();
    int rc;
    if (timeout_ms == INFINITE) {
      rc = pthread_mutex_lock(m);
    } else if (timeout_ms == 0) {
      rc = pthread_mutex_trylock(m);
      if (rc == EBUSY) rc = ETIMEDOUT;
    } else {
      auto deadline = RealDeadlineAfter(timeout_ms);
      auto since_epoch = deadline.time_since_epoch();
      timespec ts;
      ts.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
      ts.tv_nsec = static_cast<long>((since_epoch - std::chrono::seconds(ts.tv_sec)).count() % 1000000000);
      rc = pthread_mutex_clocklock(m, CLOCK_MONOTONIC, &ts);
    }
    switch (rc) {
      case 0:
        HoldWhileOwned(storage_, false);
        return WAIT_OBJECT_0;
      case EOWNERDEAD:
        // The holder ended without releasing it: we own it now, abandoned.
        pthread_mutex_consistent(m);
        HoldWhileOwned(storage_, true);
        return WAIT_ABANDONED;
      case ETIMEDOUT:
        return WAIT_TIMEOUT;
      default:
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
  }

  bool Release() {
    if (pthread_mutex_unlock(storage_->mutex()) != 0) return false;
    DropOneOwnership(storage_);
    return true;
  }

 private:
  std::shared_ptr<MutexStorage> storage_;
};

HANDLE Publish(std::shared_ptr<MutexObject> mutex) {
  HANDLE h = InsertKernelObject(std::move(mutex));
  if (!h) SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return h;
}

}  // namespace
}  // namespace lumaro

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
  std::shared_ptr<lumaro::MutexStorage> storage =
      name && *name ? lumaro::NamedStorage(name, true) : std::make_shared<lumaro::MutexStorage>();
  if (!storage) return nullptr;
  auto mutex = std::make_shared<lumaro::MutexObject>(std::move(storage));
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
  auto storage = lumaro::NamedStorage(name, false);
  if (!storage) return nullptr;
  return lumaro::Publish(std::make_shared<lumaro::MutexObject>(std::move(storage)));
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
