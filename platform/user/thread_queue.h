// A thread's message queue: posted messages (bounded), sends waiting to be
// served, the quit flag and the thread's timers. Senders that wait for an
// answer wait on their own queue, so that a send addressed to them meanwhile
// wakes them to serve it.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/user/message.h"

namespace lumaro::user {

class ThreadQueue;

// Where the answer to one send (or the acknowledgement of one cross-process
// post) arrives; completing it wakes the waiting thread.
struct ReplySlot {
  std::shared_ptr<ThreadQueue> waiter;
  bool done = false;
  bool ok = false;
  LRESULT result = 0;
  std::vector<std::uint8_t> data;  // the bytes a reply from another process carried back

  void Complete(bool success, LRESULT value);
  void Complete(bool success, LRESULT value, std::vector<std::uint8_t> reply_data);
};

// A send to be served by the queue's thread. Data that the message's
// parameters point at (WM_COPYDATA, WM_WININICHANGE) travels as a copy.
struct IncomingSend {
  HWND hwnd;
  UINT msg = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  bool has_data = false;
  std::vector<std::uint8_t> data;
  std::function<void(bool ok, LRESULT result)> complete;
  // Set for a send of another process: an answer that carries bytes back
  // (the platform's own queries), used instead of `complete`.
  std::function<void(bool ok, LRESULT result, std::vector<std::uint8_t> reply_data)> complete_with_data;
};

struct Timer {
  HWND hwnd;
  UINT_PTR id = 0;
  std::uint32_t period = 0;
  std::uint64_t due = 0;
  TIMERPROC proc = nullptr;
};

class ThreadQueue {
 public:
  explicit ThreadQueue(pid_t tid, std::size_t limit) : tid_(tid), limit_(limit) {}

  pid_t tid() const { return tid_; }

  // False when the queue is full.
  bool Post(const MSG& msg);
  void PushSend(IncomingSend send);
  void PostQuit(int code);

  std::mutex mu;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<IncomingSend> sends;
  bool quit = false;
  int quit_code = 0;
  std::vector<Timer> timers;
  int send_depth = 0;  // sends being served by this thread, nested

 private:
  pid_t tid_;
  std::size_t limit_;
};

// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();

// Serves one incoming send on the calling thread and completes it.
void ServeSend(IncomingSend& send);

// Waits until `slot` is done or the root's clock passes `deadline_ms` (0: no
// limit), serving the sends addressed to the calling thread meanwhile unless
// `serve` is false. False on a time-out.
bool WaitForReply(ThreadQueue& queue, const std::shared_ptr<ReplySlot>& slot, std::uint64_t deadline_ms, bool serve);

}  // namespace lumaro::user
