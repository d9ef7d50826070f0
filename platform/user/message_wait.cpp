// MsgWaitForMultipleObjects: the objects are asked without waiting in short
// slices of real time, between which the thread sleeps on its queue, so a
// message wakes it at once and a signalled object within a slice.
#include "platform/user/message_wait.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/user/input_idle.h"
#include "platform/user/remote_operation.h"
#include "platform/user/thread_queue.h"
#include "platform/user/user_clock.h"
#include "platform/user/window_observer.h"

namespace lumaro::user {
namespace {

constexpr auto kObjectSlice = std::chrono::milliseconds(2);
constexpr UINT kHotKeyMessage = 0x0312;

// The input kind (QS_*) a posted message counts as.
DWORD KindOf(UINT msg) {
  if (msg >= 0x0100 && msg <= 0x0109) return QS_KEY;
  if (msg == 0x0200 || msg == 0x00A0) return QS_MOUSEMOVE;
  if ((msg > 0x0200 && msg <= 0x020E) || (msg > 0x00A0 && msg <= 0x00AD)) return QS_MOUSEBUTTON;
  if (msg >= kRawInputFirst && msg <= kRawInputLast) return QS_INPUT;  // a display's input, keys or mouse
  if (msg == kHotKeyMessage) return QS_HOTKEY;
  return QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
}

// Whether the queue holds input of a kind in `mask`; its lock is held.
// `next_due` gets the time of the next timer, 0 for none.
bool HasInput(const ThreadQueue& q, DWORD mask, std::uint64_t now, std::uint64_t& next_due) {
  next_due = 0;
  if ((mask & QS_SENDMESSAGE) && !q.sends.empty()) return true;
  if ((mask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) && q.quit) return true;
  for (const MSG& m : q.posted)
    if (KindOf(m.message) & mask) return true;
  if (!(mask & QS_TIMER)) return false;
  for (const Timer& t : q.timers) {
    if (t.due <= now) return true;
    if (next_due == 0 || t.due < next_due) next_due = t.due;
  }
  return false;
}

}  // namespace
}  // namespace lumaro::user

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD timeout_ms,
                                DWORD wake_mask) {
  using namespace lumaro::user;
  if (wait_all || count >= MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<lumaro::KernelObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    objects.push_back(lumaro::LookupKernelObject(handles[i]));
    if (!objects.back()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
  }
  const bool forever = timeout_ms == INFINITE;
  const std::uint64_t deadline = forever ? 0 : ClockNowMs() + timeout_ms;
  auto q = CurrentQueue();
  bool idle_noted = false;
  for (;;) {
    for (DWORD i = 0; i < count; ++i) {
      DWORD r = objects[i]->Wait(0);
      if (r == WAIT_OBJECT_0) return WAIT_OBJECT_0 + i;
      if (r == WAIT_ABANDONED) return WAIT_ABANDONED_0 + i;
      if (r == WAIT_FAILED) return WAIT_FAILED;
    }
    std::unique_lock<std::mutex> lock(q->mu);
    std::uint64_t now = ClockNowMs(), next_due = 0;
    if (HasInput(*q, wake_mask, now, next_due)) return WAIT_OBJECT_0 + count;
    if (!forever && now >= deadline) return WAIT_TIMEOUT;
    if (!idle_noted) {  // about to wait with nothing queued: ready for input, as GetMessage is
      idle_noted = true;
      lock.unlock();
      NoteInputIdle();
      AnswerOperationsBeforeWaiting();
      continue;
    }
    // RealDeadline wakes the thread now and then to follow the clock's rate.
    auto wake = RealDeadline(forever ? now + 60000 : deadline);
    if (count > 0) wake = std::min(wake, std::chrono::steady_clock::now() + kObjectSlice);
    if (next_due != 0) wake = std::min(wake, RealDeadline(next_due));
    q->cv.wait_until(lock, wake);
  }
}
