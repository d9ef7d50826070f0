#include "platform/user/thread_queue.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/kernel/global_memory.h"
#include "platform/paint/remote_paint.h"
#include "platform/user/hooks_dispatch.h"
#include "platform/user/local_window.h"
#include "platform/user/menus_foreign.h"
#include "platform/user/message_port.h"
#include "platform/user/remote_operation.h"
#include "platform/user/user_clock.h"

namespace lumaro::user {
namespace {

std::atomic<std::size_t> queue_limit{10000};

}  // namespace

void SetMessageQueueLimit(std::size_t limit) { queue_limit = limit; }

std::size_t PendingMessageCount() {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->mu);
  return q->posted.size();
}

std::size_t PendingSendCount() {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->mu);
  return q->sends.size();
}

void ReplySlot::Complete(bool success, LRESULT value) { Complete(success, value, {}); }

void ReplySlot::Complete(bool success, LRESULT value, std::vector<std::uint8_t> reply_data) {
  std::lock_guard<std::mutex> lock(waiter->mu);
  if (done) return;
  done = true;
  ok = success;
  result = value;
  data = std::move(reply_data);
  waiter->cv.notify_all();
}

bool ThreadQueue::Post(const MSG& msg) {
  std::lock_guard<std::mutex> lock(mu);
  if (posted.size() >= limit_) return false;
  posted.push_back(msg);
  cv.notify_all();
  return true;
}

void ThreadQueue::PushSend(IncomingSend send) {
  std::lock_guard<std::mutex> lock(mu);
  sends.push_back(std::move(send));
  cv.notify_all();
}

void ThreadQueue::PostQuit(int code) {
  std::lock_guard<std::mutex> lock(mu);
  quit = true;
  quit_code = code;
  cv.notify_all();
}

namespace {

// A thread's queue; when the thread ends, the windows it still owns go with
// it, and the sends still waiting for it fail, so that no sender waits for ever.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    ForgetWindowsOf(*queue);
    std::deque<IncomingSend> waiting;
    {
      std::lock_guard<std::mutex> lock(queue->mu);
      waiting.swap(queue->sends);
    }
    for (auto& send : waiting) {
      if (send.complete) send.complete(false, 0);
    }
  }
};

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue() {
  thread_local QueueHolder holder;
  if (!holder.queue) holder.queue = std::make_shared<ThreadQueue>(gettid(), queue_limit.load());
  return holder.queue;
}

void ServeSend(IncomingSend& send) {
  auto window = FindLocalWindow(send.hwnd);
  if (!window || window->queue.get() != CurrentQueue().get()) {
    if (send.complete) send.complete(false, 0);
    return;
  }
  if (send.msg == kRemoteOperationMessage && send.has_data) {
    ServeRemoteOperation(send);  // scripted input of another process, never the window procedure
    return;
  }
  if (send.msg == kRemoteMenuMessage && send.has_data) {
    ServeMenuQuery(send);  // another process reading this process's menus, never the window procedure
    return;
  }
  if (send.msg == paint::kRemotePaintMessage) {
    paint::ServeRemotePaint(send.hwnd, send.wparam, send.lparam, send.data);  // never the window procedure
    if (send.complete) send.complete(true, 0);
    return;
  }
  LPARAM lparam = send.lparam;
  WPARAM wparam = send.wparam;
  COPYDATASTRUCT copy{};
  if (send.msg == kDropFilesMessage && send.has_data) {
    // A block of this process with the sender's bytes, which the receiver's DragFinish frees.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, send.data.size());
    if (void* p = GlobalLock(block)) {
      if (!send.data.empty()) std::memcpy(p, send.data.data(), send.data.size());
      GlobalUnlock(block);
    }
    wparam = static_cast<WPARAM>(block.Value());
  } else if (send.msg == WM_COPYDATA) {
    copy.dwData = static_cast<ULONG_PTR>(send.lparam);
    copy.cbData = static_cast<DWORD>(send.data.size());
    copy.lpData = send.data.empty() ? nullptr : send.data.data();
    lparam = reinterpret_cast<LPARAM>(&copy);
  } else if (send.has_data) {
    if (send.data.empty() || send.data.back() != 0) send.data.push_back(0);
    lparam = reinterpret_cast<LPARAM>(send.data.data());
  }
  auto& q = *window->queue;
  ++q.send_depth;
  RunCallWndProcHooks(send.hwnd, send.msg, wparam, lparam, false);
  LRESULT result = CallProc(window, send.msg, wparam, lparam);
  --q.send_depth;
  if (send.complete) send.complete(true, result);
}

bool WaitForReply(ThreadQueue& queue, const std::shared_ptr<ReplySlot>& slot, std::uint64_t deadline_ms, bool serve) {
  std::unique_lock<std::mutex> lock(queue.mu);
  for (;;) {
    if (slot->done) return true;
    if (serve && !queue.sends.empty()) {
      IncomingSend send = std::move(queue.sends.front());
      queue.sends.pop_front();
      lock.unlock();
      ServeSend(send);
      lock.lock();
      continue;
    }
    if (deadline_ms != 0 && ClockNowMs() >= deadline_ms) return false;
    if (deadline_ms != 0) {
      queue.cv.wait_until(lock, RealDeadline(deadline_ms));
    } else {
      queue.cv.wait_for(lock, std::chrono::milliseconds(200));
    }
  }
}

}  // namespace lumaro::user
