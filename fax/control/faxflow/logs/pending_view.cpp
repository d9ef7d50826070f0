// The pending view: the task queue walked oldest or newest first, each task
// read from its control file, with the live status of the one being sent.
#include <algorithm>

#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/queue_entry.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "fax/control/pcfaxcore/queue_records.h"
#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

constexpr std::uint8_t kSendEvent = 0;

DWORD TaskQueueCounter() {
  WORD change = 0, count = 0, fresh = 0;
  QXCASGetQueueStatus(kCasTaskQueue, &change, &count, &fresh);
  return change;
}

FCLogEntry TaskEntry(WORD handle, const std::vector<std::uint8_t>& bytes) {
  FCLogEntry e = EntryOfControlFile(bytes, handle, kSendEvent);
  // A task without a date (sent as soon as the line is free) has no time:
  // packed date 0 is no day and would read as 30 November 1979.
  constexpr std::size_t kDate = pcfaxcore::ch::kDate;
  if (bytes.size() >= kDate + 2 && lumaro::LoadLE16(bytes.data() + kDate) == 0) e.time = 0;
  WORD status = 0, current = 0;
  if (QXCASGetCurrentEventSendStatus(&status, &current) == 0 && current == handle)
    e.status = LogStatusOfQueueStatus(static_cast<SHORT>(status));
  return e;
}

}  // namespace

LONG PendingEntry(WORD handle, FCLogEntry& entry) {
  auto bytes = ReadQueueControlFile(handle, kCasTaskQueue);
  if (!bytes) return kFCLogEnd;
  entry = TaskEntry(handle, *bytes);
  return 0;
}

LONG PendingEntries(LogView& view, FCLogEntry* entries, WORD capacity, WORD* count) {
  DWORD counter = TaskQueueCounter();
  if (!view.started) {
    view.started = true;
    view.seen_counter = counter;
  } else if (counter != view.seen_counter) {
    return kFCLogChanged;
  }
  for (WORD handle : QueueHandles(kCasTaskQueue, view.oldest_first)) {
    if (*count == capacity) return 0;
    if (std::find(view.returned.begin(), view.returned.end(), handle) != view.returned.end()) continue;
    view.returned.push_back(handle);
    auto bytes = ReadQueueControlFile(handle, kCasTaskQueue);
    if (!bytes) continue;
    entries[(*count)++] = TaskEntry(handle, *bytes);
    // A filled buffer answers 0, as the log views do, even when this was
    // the last task: the end (-1) then comes with no entries, so a caller
    // that stops at a non-zero answer loses no task.
    if (*count == capacity) return 0;
  }
  return kFCLogEnd;
}

}  // namespace faxflow
