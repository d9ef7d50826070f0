// Carrying scripted operations to the process that owns a window.
#include "platform/user/remote_operation.h"

#include <atomic>
#include <functional>
#include <memory>

#include "platform/user/local_window.h"
#include "platform/user/message_port.h"
#include "platform/user/thread_queue.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

std::atomic<RemoteOperationHandler> handler{nullptr};

// An operation being run on this thread, answered once: by its end, or
// early by a loop it started that waits for input.
struct RunningOperation {
  std::function<void(bool ok, LRESULT result)> complete;
  bool answered = false;

  void Answer(bool ok, LRESULT result) {
    if (answered) return;
    answered = true;
    if (complete) complete(ok, result);
  }
};

thread_local std::vector<std::shared_ptr<RunningOperation>> running;

}  // namespace

void SetRemoteOperationHandler(RemoteOperationHandler h) { handler.store(h); }

bool SendRemoteOperation(HWND target, const std::vector<std::uint8_t>& request, LRESULT* result) {
  *result = 0;
  auto rec = WindowTable::Find(target);
  if (!rec || rec->pid == CurrentProcessId()) return false;
  // No deadline: a dialog may be busy for long; a process that ends fails the wait.
  return RemoteSend(*rec, kRemoteOperationMessage, 0, 0, &request, 0, true, result) == SendOutcome::kAnswered;
}

void ServeRemoteOperation(IncomingSend& send) {
  auto op = std::make_shared<RunningOperation>();
  op->complete = std::move(send.complete);
  RemoteOperationHandler h = handler.load();
  if (!h) {
    op->Answer(false, 0);
    return;
  }
  running.push_back(op);
  LRESULT result = h(send.hwnd, send.data);
  running.pop_back();
  op->Answer(true, result);
}

void AnswerOperationsBeforeWaiting() {
  for (auto& op : running) op->Answer(true, 1);
}

}  // namespace lumaro::user
