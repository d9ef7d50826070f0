/*
 * Runs thread functions on detached host threads and gives out kernel handles that are signalled
 * once the function returns. The thread and its handle's object share one ThreadState, so either
 * may go first. CreateThread returns only after the new thread has told its id.
 */
#include "platform/kernel/threads.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"

namespace lumaro {
namespace {

// `lock` guards both `done` and `exit_code`.
struct ThreadState {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  DWORD exit_code = STILL_ACTIVE;
};

class ThreadObject : public KernelObject {
 public:
  explicit ThreadObject(std::shared_ptr<ThreadState> state)
      : KernelObject(KernelObjectKind::kThread), state_(std::move(state)) {}

  DWORD Wait(DWORD timeout_ms) override {
    std::unique_lock<std::mutex> guard(state_->lock);
    if (timeout_ms == INFINITE) {
      // The condition is tested before sleeping, so a thread that has already ended is noticed at
      // once, and a spurious wake-up does no harm.
      state_->ended.wait(guard, [&] { return state_->done; });
      return WAIT_OBJECT_0;
    }
    bool done = state_->ended.wait_until(guard, RealDeadlineAfter(timeout_ms), [&] { return state_->done; });
    return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  }
  DWORD exit_code() {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->exit_code;
  }

 private:
  std::shared_ptr<ThreadState> state_;
};

}  // namespace
}  // namespace lumaro

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD,
                    LPDWORD thread_id) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto state = std::make_shared<lumaro::ThreadState>();
  // The handle is made before the thread, so a failure here leaves no thread running without one.
  HANDLE h = lumaro::InsertKernelObject(std::make_shared<lumaro::ThreadObject>(state));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::mutex id_lock;
  std::condition_variable id_known;
  DWORD id = 0;
  // The state, function and parameter are copied because the thread outlives this call; only the
  // id's three locals are shared by reference.
  std::thread([=, &id_lock, &id_known, &id] {
    {
      // Notified under the lock: the creator's locals are gone once it is free.
      std::lock_guard<std::mutex> guard(id_lock);
      id = GetCurrentThreadId();
      id_known.notify_one();
    }
    DWORD code = start(parameter);
    // Both fields change under one lock, so whoever sees `done` also finds the final exit code.
    std::lock_guard<std::mutex> guard(state->lock);
    state->done = true;
    state->exit_code = code;
    state->ended.notify_all();
  }).detach();
  std::unique_lock<std::mutex> guard(id_lock);
  id_known.wait(guard, [&] { return id != 0; });
  if (thread_id) *thread_id = id;
  return h;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code) {
  auto t = lumaro::LookupKernelObject<lumaro::ThreadObject>(thread, lumaro::KernelObjectKind::kThread);
  if (!t || !exit_code) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exit_code = t->exit_code();
  return TRUE;
}

// Linux thread ids are never 0, so CreateThread can use 0 for "not known yet".
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
