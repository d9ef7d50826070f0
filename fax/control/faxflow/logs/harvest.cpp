// The harvest of harvest.h: each finished event is appended to its log, or
// completes the entry the device's own log made of it first.
#include "fax/control/faxflow/logs/harvest.h"

#include <cstring>
#include <string>

#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_entry.h"
#include "fax/control/faxflow/logs/log_file.h"
#include "fax/control/faxflow/logs/log_images.h"
#include "fax/control/faxflow/logs/log_walk.h"
#include "fax/control/faxflow/logs/queue_entry.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

namespace faxflow {
namespace {

constexpr std::uint8_t kSendEvent = 0;
constexpr std::uint8_t kReceiveEvent = 1;
constexpr DWORD kAllFilesOfEvent = 0xFFFF;  // also removes the log queue's twin
constexpr LONG kBlockedStatus = 16;

LONG LogOne(LogFile& log, FCLogEntry& entry) {
  entry.flags |= kFCLogFromQueue;
  FCLogEntry found{};
  // Job number 0 (none from the device) matches nothing.
  LONG at = entry.job_number ? NewestEntryOfJob(log, entry.job_number, found) : -1;
  if (at < 0 || (found.flags & kFCLogFromQueue)) return log.Append(entry);
  // The device's log had it first: the PC's texts and images complete it.
  // An empty text of the queue (a send that never reached its station)
  // leaves the device's, which would otherwise be lost.
  if (entry.station[0]) std::memcpy(found.station, entry.station, sizeof found.station);
  if (entry.fax_number[0]) std::memcpy(found.fax_number, entry.fax_number, sizeof found.fax_number);
  if (entry.name[0]) std::memcpy(found.name, entry.name, sizeof found.name);
  if (found.status == kBlockedStatus) {
    if (entry.image_count) DeleteJobDirectory(EntryText(entry.image_name, sizeof entry.image_name));
    found.image_count = 0;
  } else {
    found.image_count = entry.image_count;
    found.image_type = entry.image_type;
    std::memcpy(found.image_name, entry.image_name, sizeof found.image_name);
  }
  found.flags |= kFCLogMerged | kFCLogFromQueue;
  return log.Rewrite(static_cast<std::uint32_t>(at), found);
}

}  // namespace

LONG HarvestQueue(DWORD queue, int& taken) {
  bool receive = queue == kCasReceiveQueue;
  std::string path;
  if (LONG got = LogPathOfView(receive ? kFCLogViewReceived : kFCLogViewSent, path); got != 0) return got;
  LogFile log;
  if (LONG got = log.Open(path); got != 0) return got;
  // Walked with find-next, so that an entry left in the queue is passed
  // rather than taken again as the oldest for ever.
  for (WORD handle : QueueHandles(queue, true)) {
    auto bytes = ReadQueueControlFile(handle, queue);
    if (!bytes) continue;
    FCLogEntry entry = EntryOfControlFile(*bytes, handle, receive ? kReceiveEvent : kSendEvent);
    if (!(entry.flags & kFCLogValid)) continue;
    if (LONG got = LogOne(log, entry); got != 0) return got;
    ++taken;
    if (QXCASDeleteAFile(handle, receive ? kAllFilesOfEvent : 0, queue) < 0) return kFCLogQueueFailed;
  }
  return 0;
}

}  // namespace faxflow
