// FCLogDeleteEntry: an entry's images go when nothing else refers to its
// job, the entry is marked deleted, and a log a quarter deleted compacted.
#include <optional>
#include <string>

#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_entry.h"
#include "fax/control/faxflow/logs/log_file.h"
#include "fax/control/faxflow/logs/log_images.h"
#include "fax/control/faxflow/logs/log_lock.h"
#include "fax/control/faxflow/logs/log_paths.h"
#include "fax/control/faxflow/logs/log_walk.h"
#include "fax/control/faxflow/logs/queue_entry.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"

using namespace faxflow;

namespace {

// References to the job `stem` in a queue's control files.
int QueueReferences(DWORD queue, const std::string& stem) {
  int found = 0;
  for (WORD handle : QueueHandles(queue, true)) {
    auto bytes = ReadQueueControlFile(handle, queue);
    if (!bytes) continue;
    std::string name = ImageNameOfControlFile(*bytes);
    if (!name.empty() && ImageJobStem(name) == stem) ++found;
  }
  return found;
}

// References in the send log other than record `skip` (-1 none).
LONG SendLogReferences(LogFile& send, const std::string& stem, LONG skip, int& found) {
  std::vector<FCLogEntry> window;
  for (std::uint32_t first = 0; first < send.head().count; first += kViewWindow) {
    if (LONG got = send.Read(first, kViewWindow, window); got != 0) return got;
    for (std::size_t i = 0; i < window.size(); ++i) {
      const FCLogEntry& e = window[i];
      if (static_cast<LONG>(first + i) == skip || !(e.flags & kFCLogValid) || !e.image_count) continue;
      if (ImageJobStem(EntryText(e.image_name, sizeof e.image_name)) == stem) ++found;
    }
  }
  return 0;
}

// Deletes the entry's job directory, below the image directory only, when no other task, finished event or
// sent entry refers to its job.
LONG DropImages(const FCLogEntry& entry, WORD view, std::uint32_t index, LogFile& file) {
  std::string name = EntryText(entry.image_name, sizeof entry.image_name);
  std::string stem = ImageJobStem(name);
  if (!PlainImageName(name) || !PlainImageName(stem)) return 0;
  int others = QueueReferences(kCasTaskQueue, stem) + QueueReferences(kCasLogQueue, stem);
  if (view == kFCLogViewSent) {
    if (LONG got = SendLogReferences(file, stem, static_cast<LONG>(index), others); got != 0) return got;
  } else {
    std::string path;
    if (LONG got = LogPathOfView(kFCLogViewSent, path); got != 0) return got;
    LogFile send;
    if (LONG got = send.Open(path); got != 0) return got;
    if (LONG got = SendLogReferences(send, stem, -1, others); got != 0) return got;
  }
  if (others == 0) DeleteJobDirectory(name);
  return 0;
}

}  // namespace

extern "C" LONG FCLogDeleteEntry(FCLogClient* client, WORD view, LONG record_number, WORD keep) {
  if (!client) return kFCLogNoClient;
  if (view != kFCLogViewSent && view != kFCLogViewReceived) return kFCLogBadArgument;
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  std::string path;
  if (LONG got = LogPathOfView(view, path); got != 0) return got;
  LogFile file;
  if (LONG got = file.Open(path); got != 0) return got;
  LogView& v = client->views[view];
  FCLogEntry entry{};
  std::uint32_t index = 0;
  if (LONG got = FindLogEntry(file, v, record_number, entry, index); got != 0) return got;
  if (!(entry.flags & kFCLogValid)) return 0;
  if (entry.image_count)
    if (LONG got = DropImages(entry, view, index, file); got != 0) return got;
  entry.image_count = 0;
  if (!keep) entry.flags &= ~kFCLogValid;
  if (LONG got = file.Rewrite(index, entry); got != 0) return got;
  RaiseFaxLogChanged(ChangedBitOfView(view));
  v.cache.clear();
  v.first = -1;
  const LogHead& head = file.head();
  if (4 * static_cast<std::uint64_t>(head.deleted) > head.count) return file.Compact();
  return 0;
}
