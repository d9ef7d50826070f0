// Events: a process-shared, robust pthread mutex and condition variable with
// the signalled state and reset kind, in the backing file of the event's
// name (or the process's own memory when unnamed).
#include "platform/kernel/event.h"

#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/shared_object_file.h"

namespace lumaro {
namespace {

struct EventState {
  pthread_mutex_t lock;
  pthread_cond_t changed;
  std::uint32_t signalled;
  std::uint32_t manual_reset;
};

void InitEventState(EventState* state, bool manual_reset, bool initial_state) {
  pthread_mutexattr_t mattr;
  pthread_mutexattr_init(&mattr);
  pthread_mutexattr_setpshared(&mattr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&mattr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&state->lock, &mattr);
  pthread_mutexattr_destroy(&mattr);
  pthread_condattr_t cattr;
  pthread_condattr_init(&cattr);
  pthread_condattr_setpshared(&cattr, PTHREAD_PROCESS_SHARED);
  pthread_condattr_setclock(&cattr, CLOCK_MONOTONIC);
  pthread_cond_init(&state->changed, &cattr);
  pthread_condattr_destroy(&cattr);
  state->signalled = initial_state ? 1 : 0;
  state->manual_reset = manual_reset ? 1 : 0;
}

// Holds the state's lock; a holder that died inside its few instructions
// left the state whole, so it is only marked consistent again.
class StateLock {
 public:
  explicit StateLock(EventState* state) : state_(state) {
    if (pthread_mutex_lock(&state_->lock) == EOWNERDEAD) pthread_mutex_consistent(&state_->lock);
  }
  ~StateLock() { pthread_mutex_unlock(&state_->lock); }
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;

 private:
  EventState* state_;
};

timespec ToTimespec(std::chrono::steady_clock::time_point deadline) {
  auto since_epoch = deadline.time_since_epoch();
  timespec ts;
  ts.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
  ts.tv_nsec = static_cast<long>((since_epoch - std::chrono::seconds(ts.tv_sec)).count() % 1000000000);
  return ts;
}

class EventObject : public KernelObject {
 public:
  // A named event in its backing file.
  explicit EventObject(std::unique_ptr<SharedObjectFile> file)
      : KernelObject(KernelObjectKind::kEvent),
        file_(std::move(file)),
        state_(reinterpret_cast<EventState*>(file_->data())) {}
  // An unnamed event of this process.
  EventObject(bool manual_reset, bool initial_state)
      : KernelObject(KernelObjectKind::kEvent), private_(std::make_unique<EventState>()), state_(private_.get()) {
    InitEventState(state_, manual_reset, initial_state);
  }
  ~EventObject() override {
    if (private_) {
      pthread_cond_destroy(&state_->changed);
      pthread_mutex_destroy(&state_->lock);
    }
  }

  bool created() const { return !file_ || file_->created(); }

  DWORD Wait(DWORD timeout_ms) override {
    const bool forever = timeout_ms == INFINITE;
    const timespec deadline = ToTimespec(RealDeadlineAfter(forever ? 0 : timeout_ms));
    StateLock guard(state_);
    while (state_->signalled == 0) {
      if (timeout_ms == 0) return WAIT_TIMEOUT;
      int rc = forever ? pthread_cond_wait(&state_->changed, &state_->lock)
                       : pthread_cond_clockwait(&state_->changed, &state_->lock, CLOCK_MONOTONIC, &deadline);
      if (rc == EOWNERDEAD) pthread_mutex_consistent(&state_->lock);
      if (rc == ETIMEDOUT && state_->signalled == 0) return WAIT_TIMEOUT;
    }
    if (state_->manual_reset == 0) state_->signalled = 0;  // an auto-reset event lets one waiter through
    return WAIT_OBJECT_0;
  }

  void Set(bool signalled) {
    StateLock guard(state_);
    state_->signalled = signalled ? 1 : 0;
    if (signalled) pthread_cond_broadcast(&state_->changed);
  }

 private:
  std::unique_ptr<SharedObjectFile> file_;
  std::unique_ptr<EventState> private_;
  EventState* state_;
};

std::unique_ptr<SharedObjectFile> OpenEventFile(const char* name, bool create, bool manual_reset,
                                                bool initial_state) {
  auto file = SharedObjectFile::Open("event", name, sizeof(EventState), create,
                                     [=](std::uint8_t* data, std::size_t) {
                                       InitEventState(new (data) EventState, manual_reset, initial_state);
                                     });
  if (file && file->size() < sizeof(EventState)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return file;
}

HANDLE Publish(std::shared_ptr<EventObject> event) {
  HANDLE h = InsertKernelObject(std::move(event));
  if (!h) SetLastError(ERROR_TOO_MANY_OPEN_FILES);
  return h;
}

std::shared_ptr<EventObject> LookupEvent(HANDLE handle) {
  auto event = LookupKernelObject<EventObject>(handle, KernelObjectKind::kEvent);
  if (!event) SetLastError(ERROR_INVALID_HANDLE);
  return event;
}

}  // namespace
}  // namespace lumaro

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
  std::shared_ptr<lumaro::EventObject> event;
  if (name && *name) {
    auto file = lumaro::OpenEventFile(name, true, manual_reset != 0, initial_state != 0);
    if (!file) return nullptr;
    event = std::make_shared<lumaro::EventObject>(std::move(file));
  } else {
    event = std::make_shared<lumaro::EventObject>(manual_reset != 0, initial_state != 0);
  }
  bool created = event->created();
  HANDLE h = lumaro::Publish(std::move(event));
  if (h) SetLastError(created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS);
  return h;
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto file = lumaro::OpenEventFile(name, false, false, false);
  if (!file) return nullptr;
  return lumaro::Publish(std::make_shared<lumaro::EventObject>(std::move(file)));
}

BOOL SetEvent(HANDLE handle) {
  auto event = lumaro::LookupEvent(handle);
  if (!event) return FALSE;
  event->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
  auto event = lumaro::LookupEvent(handle);
  if (!event) return FALSE;
  event->Set(false);
  return TRUE;
}
