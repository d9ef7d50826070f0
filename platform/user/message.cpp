// Posting, sending and retrieving messages, and timers.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/kernel/error.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/hooks_dispatch.h"
#include "platform/user/input.h"
#include "platform/user/input_idle.h"
#include "platform/user/local_window.h"
#include "platform/user/menus_foreign.h"
#include "platform/user/message_port.h"
#include "platform/user/remote_operation.h"
#include "platform/user/synthetic_input.h"
#include "platform/user/user_clock.h"
#include "platform/user/window_observer.h"
#include "platform/user/window_table.h"

using namespace lumaro::user;

namespace {

std::vector<WindowRecord> TopLevelWindows() {
  std::vector<WindowRecord> out;
  for (auto& rec : WindowTable::List()) {
    if (!rec.parent) out.push_back(std::move(rec));
  }
  return out;
}

bool CopyPayload(UINT msg, WPARAM wparam, LPARAM lparam, std::vector<std::uint8_t>& data, LPARAM& carried);

PostOutcome PostOne(const WindowRecord& rec, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (rec.pid == CurrentProcessId()) return PostToLocalWindow(rec.hwnd, msg, wparam, lparam);
  if (msg != kDropFilesMessage) return RemotePost(rec, msg, MenuParamForTarget(rec, msg, wparam), lparam);
  // A drop block travels as its bytes; once the post stands the receiver
  // owns its copy, so the sender's block goes.
  std::vector<std::uint8_t> data;
  LPARAM carried = lparam;
  CopyPayload(msg, wparam, lparam, data, carried);
  PostOutcome outcome = RemotePost(rec, msg, wparam, carried, &data);
  if (outcome == PostOutcome::kQueued) GlobalFree(HGLOBAL::FromValue(static_cast<std::uint32_t>(wparam)));
  return outcome;
}

// A refused post says why in the last error, so that a caller can tell a
// full queue, which may take the message later, from a window that never will.
BOOL Posted(PostOutcome outcome) {
  if (outcome == PostOutcome::kQueued) return TRUE;
  SetLastError(PostError(outcome));
  return FALSE;
}

// The bytes a message's parameters point at, copied for the receiver.
bool CopyPayload(UINT msg, WPARAM wparam, LPARAM lparam, std::vector<std::uint8_t>& data, LPARAM& carried) {
  carried = lparam;
  if (msg == kDropFilesMessage) {
    // The drop block's bytes; the receiver makes a block of its own from them.
    HGLOBAL block = HGLOBAL::FromValue(static_cast<std::uint32_t>(wparam));
    std::size_t size = GlobalSize(block);
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
    if (p) data.assign(p, p + size);
    if (p) GlobalUnlock(block);
    return true;
  }
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    if (!cds) return true;  // sent as an empty copy
    carried = static_cast<LPARAM>(cds->dwData);
    if (cds->cbData > 0 && cds->lpData) {
      const auto* p = static_cast<const std::uint8_t*>(cds->lpData);
      data.assign(p, p + cds->cbData);
    }
    return true;
  }
  if (msg == WM_SETTEXT && lparam) {  // the text, to another process's window
    const char* text = reinterpret_cast<const char*>(lparam);
    data.assign(text, text + std::strlen(text) + 1);
    carried = 0;
    return true;
  }
  if (msg == WM_WININICHANGE && lparam) {
    const char* text = reinterpret_cast<const char*>(lparam);
    data.assign(text, text + std::strlen(text) + 1);
    carried = 0;
    return true;
  }
  return false;
}

// One send; false when it failed or timed out.
bool SendOne(const WindowRecord& rec, UINT msg, WPARAM wparam, LPARAM lparam, UINT flags, std::uint64_t deadline,
             LRESULT* result) {
  std::vector<std::uint8_t> data;
  LPARAM carried = lparam;
  bool has_data = CopyPayload(msg, wparam, lparam, data, carried);
  bool serve = (flags & SMTO_BLOCK) == 0;
  if (rec.pid != CurrentProcessId()) {
    wparam = MenuParamForTarget(rec, msg, wparam);
    SendOutcome outcome = RemoteSend(rec, msg, wparam, carried, has_data ? &data : nullptr, deadline, serve, result);
    if (outcome == SendOutcome::kTimedOut) SetLastError(ERROR_TIMEOUT);
    if (outcome == SendOutcome::kFailed) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return outcome == SendOutcome::kAnswered;
  }
  auto w = FindLocalWindow(rec.hwnd);
  if (!w || w->destroying) return false;
  auto self = CurrentQueue();
  if (w->queue == self) {
    RunCallWndProcHooks(rec.hwnd, msg, wparam, lparam, true);
    *result = CallProc(w, msg, wparam, lparam);
    return true;
  }
  auto slot = std::make_shared<ReplySlot>();
  slot->waiter = self;
  IncomingSend send;
  send.hwnd = rec.hwnd;
  send.msg = msg;
  send.wparam = wparam;
  send.lparam = carried;
  send.has_data = has_data;
  send.data = std::move(data);
  send.complete = [slot](bool ok, LRESULT value) { slot->Complete(ok, value); };
  w->queue->PushSend(std::move(send));
  if (!WaitForReply(*self, slot, deadline, serve)) {
    SetLastError(ERROR_TIMEOUT);
    return false;
  }
  if (!slot->ok) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  *result = slot->result;
  return true;
}

bool SendCore(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT flags, std::uint64_t deadline, LRESULT* result) {
  *result = 0;
  if (hwnd == HWND_BROADCAST) {
    for (const auto& rec : TopLevelWindows()) {
      LRESULT ignored = 0;
      SendOne(rec, msg, wparam, lparam, flags, deadline, &ignored);
    }
    return true;
  }
  auto rec = WindowTable::Find(hwnd);
  if (!rec) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return SendOne(*rec, msg, wparam, lparam, flags, deadline, result);
}

bool InRange(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

bool MatchesWindow(HWND filter, HWND hwnd) {
  if (!filter) return true;
  return hwnd == filter || IsChild(filter, hwnd);
}

// Serves pending sends, then finds a message for the filter: posted messages
// first, then the quit flag, then due timers. Waits when `wait` is set.
bool Retrieve(MSG* out, HWND filter, UINT lo, UINT hi, bool remove, bool wait) {
  auto q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q->mu);
  bool idle_noted = false;
  for (;;) {
    if (!q->sends.empty()) {
      IncomingSend send = std::move(q->sends.front());
      q->sends.pop_front();
      lock.unlock();
      ServeSend(send);
      lock.lock();
      continue;
    }
    for (auto it = q->posted.begin(); it != q->posted.end(); ++it) {
      if (!InRange(it->message, lo, hi)) continue;
      if (filter && !(it->hwnd && MatchesWindow(filter, it->hwnd))) continue;
      *out = *it;
      if (remove) q->posted.erase(it);
      return true;
    }
    if (q->quit && InRange(WM_QUIT, lo, hi)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q->quit_code), 0, static_cast<DWORD>(ClockNowMs()), {0, 0}};
      if (remove) q->quit = false;
      return true;
    }
    std::uint64_t now = ClockNowMs();
    Timer* due = nullptr;
    std::uint64_t next_due = 0;
    for (auto& t : q->timers) {
      if (!InRange(WM_TIMER, lo, hi) || (filter && !(t.hwnd && MatchesWindow(filter, t.hwnd)))) continue;
      if (t.due <= now && (!due || t.due < due->due)) due = &t;
      if (next_due == 0 || t.due < next_due) next_due = t.due;
    }
    if (due) {
      *out = MSG{due->hwnd, WM_TIMER, static_cast<WPARAM>(due->id), reinterpret_cast<LPARAM>(due->proc),
                 static_cast<DWORD>(now), {0, 0}};
      if (remove) due->due = now + due->period;
      return true;
    }
    if (!wait) return false;
    if (!idle_noted) {  // about to wait with nothing queued: ready for input
      idle_noted = true;
      lock.unlock();
      NoteInputIdle();
      AnswerOperationsBeforeWaiting();
      lock.lock();
      continue;
    }
    if (next_due != 0) {
      q->cv.wait_until(lock, RealDeadline(next_due));
    } else {
      q->cv.wait(lock);
    }
  }
}

std::atomic<UINT_PTR> next_thread_timer{1};

std::atomic<const lumaro::user::WindowObserver*> window_observer{nullptr};

// Raw input from a display takes its final form on the thread that takes it.
void RouteRaw(MSG* msg) {
  if (msg->message < lumaro::user::kRawInputFirst || msg->message > lumaro::user::kRawInputLast) return;
  const lumaro::user::WindowObserver* o = window_observer.load();
  if (o && o->route) {
    o->route(msg);
  } else {
    msg->message = WM_NULL;
  }
}

}  // namespace

namespace lumaro::user {
void SetWindowObserver(const WindowObserver* observer) { window_observer.store(observer); }
const WindowObserver* Observer() { return window_observer.load(); }
}  // namespace lumaro::user

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COPYDATA) {  // its data lives only as long as a send
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  if (hwnd == HWND_BROADCAST) {
    for (const auto& rec : TopLevelWindows()) PostOne(rec, msg, wparam, lparam);
    return TRUE;
  }
  if (!hwnd) {
    MSG m{nullptr, msg, wparam, lparam, static_cast<DWORD>(ClockNowMs()), {0, 0}};
    return Posted(CurrentQueue()->Post(m) ? PostOutcome::kQueued : PostOutcome::kQueueFull);
  }
  auto rec = WindowTable::Find(hwnd);
  if (!rec) return Posted(PostOutcome::kNoWindow);
  return Posted(PostOne(*rec, msg, wparam, lparam));
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  SendCore(hwnd, msg, wparam, lparam, SMTO_NORMAL, 0, &result);
  return result;
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT flags, UINT timeout_ms,
                           DWORD_PTR* result) {
  LRESULT value = 0;
  std::uint64_t deadline = ClockNowMs() + std::max<UINT>(timeout_ms, 1);
  bool ok = SendCore(hwnd, msg, wparam, lparam, flags, deadline, &value);
  if (result) *result = static_cast<DWORD_PTR>(value);
  return ok ? 1 : 0;
}

BOOL InSendMessage() { return CurrentQueue()->send_depth > 0 ? TRUE : FALSE; }

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (!msg) return FALSE;
  Retrieve(msg, hwnd, filter_min, filter_max, true, true);
  RouteRaw(msg);
  lumaro::user::NoteMessageTaken(*msg);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) return FALSE;
  if (!Retrieve(msg, hwnd, filter_min, filter_max, (remove & PM_REMOVE) != 0, false)) return FALSE;
  // A raw message only peeked at stays raw in the queue; it is routed when taken.
  if (remove & PM_REMOVE) {
    RouteRaw(msg);
    lumaro::user::NoteMessageTaken(*msg);
  } else if (msg->message >= lumaro::user::kRawInputFirst && msg->message <= lumaro::user::kRawInputLast) {
    msg->message = WM_NULL;
  }
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  char c = lumaro::user::CharOfKey(static_cast<unsigned>(msg->wParam), shift, ctrl);
  if (c == 0) return FALSE;
  UINT char_msg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  MSG m{msg->hwnd, char_msg, static_cast<WPARAM>(static_cast<unsigned char>(c)), msg->lParam, msg->time, msg->pt};
  return CurrentQueue()->Post(m) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), static_cast<DWORD>(ClockNowMs()));
    return 0;
  }
  if (!msg->hwnd) return 0;
  auto w = FindLocalWindow(msg->hwnd);
  if (!w || w->queue != CurrentQueue()) return 0;
  return CallProc(w, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exit_code) { CurrentQueue()->PostQuit(exit_code); }

BOOL WaitMessage() {
  MSG m;
  Retrieve(&m, nullptr, 0, 0, false, true);
  return TRUE;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  std::shared_ptr<ThreadQueue> q;
  if (hwnd) {
    auto w = FindLocalWindow(hwnd);
    if (!w || !WindowTable::Find(hwnd)) return 0;
    q = w->queue;
  } else {
    q = CurrentQueue();
  }
  std::uint32_t period = std::clamp<UINT>(elapse_ms, USER_TIMER_MINIMUM, 0x7FFFFFFF);
  std::lock_guard<std::mutex> lock(q->mu);
  auto same = std::find_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (!hwnd && same == q->timers.end()) id = next_thread_timer++;
  Timer t{hwnd, id, period, ClockNowMs() + period, proc};
  if (same != q->timers.end()) {
    *same = t;
  } else {
    q->timers.push_back(t);
  }
  q->cv.notify_all();
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> q;
  if (hwnd) {
    auto w = FindLocalWindow(hwnd);
    if (!w) return FALSE;
    q = w->queue;
  } else {
    q = CurrentQueue();
  }
  std::lock_guard<std::mutex> lock(q->mu);
  auto n = std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return n > 0 ? TRUE : FALSE;
}
