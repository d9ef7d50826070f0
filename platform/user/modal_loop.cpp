#include "platform/user/modal_loop.h"

#include <chrono>
#include <thread>

#include "platform/user/message.h"
#include "platform/user/remote_operation.h"
#include "platform/user/thread_queue.h"
#include "platform/user/user_clock.h"

namespace lumaro::user {
namespace {

// Waits until the calling thread has something to retrieve or serve, at most
// `limit` of real time.
void WaitForInput(std::chrono::milliseconds limit) {
  AnswerOperationsBeforeWaiting();
  auto q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q->mu);
  auto ready = [&] {
    if (!q->posted.empty() || !q->sends.empty() || q->quit) return true;
    std::uint64_t now = ClockNowMs();
    for (const auto& t : q->timers) {
      if (t.due <= now) return true;
    }
    return false;
  };
  auto until = std::chrono::steady_clock::now() + limit;
  while (!ready() && std::chrono::steady_clock::now() < until) {
    std::uint64_t next_due = 0;
    for (const auto& t : q->timers) {
      if (next_due == 0 || t.due < next_due) next_due = t.due;
    }
    auto wake = next_due ? std::min(until, RealDeadline(next_due)) : until;
    q->cv.wait_until(lock, wake);
  }
}

// Dispatches what is pending; false when WM_QUIT came (it is posted again).
bool DispatchPending(const std::function<bool()>& stop) {
  MSG msg;
  while (!stop() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

}  // namespace

void WaitForMessages(int ms) { WaitForInput(std::chrono::milliseconds(ms)); }

bool RunModalLoop(const volatile bool* end) {
  auto stop = [end] { return *end; };
  while (!*end) {
    if (!DispatchPending(stop)) return false;
    if (!*end) WaitForInput(std::chrono::milliseconds(50));
  }
  return true;
}

bool PumpMessagesUntil(const std::function<bool()>& done, int timeout_ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool quit = false;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    if (quit) {
      // A quit is pending for the caller's own loop: only wait for the condition.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    // The limit holds even while handlers keep posting (a pump that posts
    // itself again would otherwise keep the queue from ever emptying).
    auto stop = [&] { return done() || std::chrono::steady_clock::now() >= until; };
    quit = !DispatchPending(stop);
    if (!quit && !done()) WaitForInput(std::chrono::milliseconds(10));
  }
}

}  // namespace lumaro::user
