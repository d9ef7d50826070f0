// The event table: traps that post a window message when an object's event
// fires. Entries are per process: clearing removes only the caller's own.
#include <vector>

#include "foundation/objbus/event_table_record.h"
#include "foundation/objbus/library_state.h"
#include "foundation/objbus/objbus.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"

using objbus::EventEntry;
using objbus::EventTableRecord;
using suitecommon::LockedBlock;

namespace {

constexpr DWORD kPostRetryMs = 5000;

// Removes the calling process's entries that `match` accepts.
template <class Match>
void RemoveOwn(DWORD table, Match match) {
  LockedBlock block(table);
  if (!block.data()) return;
  EventTableRecord rec(block.data());
  DWORD self = GetCurrentProcessId();
  for (std::size_t i = rec.count(); i-- > 0;) {
    EventEntry e = rec.Get(i);
    if (e.process_id == self && match(e)) rec.Erase(i);
  }
}

// Whether a post refused by `window` may be taken later: a window that is
// gone, or being destroyed here or in another process, refuses sends as it
// refuses posts, while one whose queue is full answers a send or leaves it
// waiting. The send is a no-op message and serves nothing meanwhile.
bool MayTakeALaterPost(HWND window) {
  SetLastError(0);
  DWORD_PTR ignored = 0;
  if (SendMessageTimeout(window, WM_NULL, 0, 0, SMTO_BLOCK, 1, &ignored)) return true;
  return GetLastError() == ERROR_TIMEOUT;
}

// Posts, retrying while the window's queue is full for up to 5000 ms of the
// root's clock, dispatching this thread's messages between tries. A window
// that will never take the message ends the post at once: retrying it would
// pump this thread's messages for the whole 5000 ms and hold up every later
// trap of the event.
void PostWithRetry(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD first = GetTickCount();
  while (!PostMessage(window, message, wparam, lparam)) {
    if (!MayTakeALaterPost(window) || GetTickCount() - first > kPostRetryMs) return;
    PumpMessages();
    Sleep(1);
  }
}

}  // namespace

extern "C" {

DWORD NewEventTable(WORD capacity) {
  objbus::FollowRoot();
  if (capacity == 0 || capacity > objbus::kEventMaxCapacity) return 0;
  DWORD table = suitecommon::AllocBlock(objbus::EventTableSize(capacity));
  if (!table) return 0;
  LockedBlock block(table);
  if (!block.data()) {
    suitecommon::FreeBlock(table);
    return 0;
  }
  EventTableRecord(block.data()).Init(capacity);
  return table;
}

int DestroyEventTable(DWORD table) {
  objbus::FollowRoot();
  suitecommon::FreeBlock(table);
  return 0;
}

int SetTrapEventMsg(DWORD table, DWORD device_id, DWORD object, DWORD registration, WORD filter, HWND window,
                    UINT message, DWORD extra) {
  objbus::FollowRoot();
  std::uint16_t capacity = 0;
  bool full = false;
  {
    LockedBlock block(table);
    if (!block.data()) return 1;
    EventTableRecord rec(block.data());
    capacity = rec.capacity();
    full = rec.count() >= capacity;
  }
  if (full) {
    // Grown while nobody holds it locked; the table keeps its handle.
    if (capacity + objbus::kEventGrowth > objbus::kEventMaxCapacity) return 1;
    auto bigger = static_cast<std::uint16_t>(capacity + objbus::kEventGrowth);
    if (!suitecommon::ReAllocBlock(table, objbus::EventTableSize(bigger))) return 1;
    LockedBlock block(table);
    if (!block.data()) return 1;
    EventTableRecord(block.data()).set_capacity(bigger);
  }
  LockedBlock block(table);
  if (!block.data()) return 1;
  EventTableRecord rec(block.data());
  std::uint16_t n = rec.count();
  if (n >= rec.capacity()) return 1;
  EventEntry e;
  e.object = object;
  e.registration = registration;
  e.device_id = device_id;
  e.filter = filter;
  e.process_id = GetCurrentProcessId();
  e.extra = extra;
  e.window = window.Value();
  e.message = message;
  rec.Put(n, e);
  rec.set_count(static_cast<std::uint16_t>(n + 1));
  rec.mark_added();
  return 0;
}

int ClearTrapEvent(DWORD table, DWORD device_id, DWORD object, WORD filter, HWND window) {
  objbus::FollowRoot();
  RemoveOwn(table, [&](const EventEntry& e) {
    return e.device_id == device_id && e.object == object && e.filter == filter && e.window == window.Value();
  });
  return 0;
}

int ClearClientEvents(DWORD table, DWORD device_id, DWORD object, HWND window) {
  objbus::FollowRoot();
  RemoveOwn(table, [&](const EventEntry& e) {
    return e.device_id == device_id && e.object == object && e.window == window.Value();
  });
  return 0;
}

int FireEvent(DWORD table, DWORD object, DWORD device_id, WORD event, LPARAM lparam, HWND exclude) {
  objbus::FollowRoot();
  // The matching entries are copied under the mutex and posted from the copy:
  // posting pumps messages, and traps added or cleared meanwhile (here or in
  // another process) would move the entries under a walk of the table itself.
  std::vector<EventEntry> targets;
  {
    objbus::VatraLock lock;
    LockedBlock block(table);
    if (!block.data()) return 0;
    EventTableRecord rec(block.data());
    for (std::size_t i = 0; i < rec.count(); ++i) {
      EventEntry e = rec.Get(i);
      if (e.object != object || e.device_id != device_id) continue;
      if (e.filter != event && e.filter != OBJ_EVENT_ALL) continue;
      if (e.window == 0 || e.window == exclude.Value()) continue;
      targets.push_back(e);
    }
  }
  for (const EventEntry& e : targets) {
    HWND window = HWND::FromValue(e.window);
    if (!IsWindow(window)) continue;
    PostWithRetry(window, e.message, e.registration, lparam);
  }
  return 0;
}

}  // extern "C"
