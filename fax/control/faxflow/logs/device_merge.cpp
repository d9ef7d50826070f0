// The merge of device_merge.h.
#include "fax/control/faxflow/logs/device_merge.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "devgate/devgate.h"
#include "fax/control/faxflow/logs/device_log.h"
#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_entry.h"
#include "fax/control/faxflow/logs/log_file.h"
#include "fax/control/faxflow/logs/log_images.h"
#include "fax/control/faxflow/logs/log_lock.h"
#include "fax/control/faxflow/logs/log_paths.h"
#include "fax/control/faxflow/logs/log_walk.h"
#include "platform/kernel/paths.h"

namespace faxflow {
namespace {

// Brings the PC's send and receive logs in line with the device's own list. MergeOnce compares a
// fresh list from FetchDeviceLog with the snapshot of the last merge and passes each new, changed
// or vanished job to RefreshFrom, which updates or appends the log entry. The state below has no
// lock of its own: MergeDeviceLogLocked and RunAskedMerge rely on the caller holding the log lock.
// The status here is the log's value, which LogStatusOfDeviceStatus gives for device status 15.
constexpr LONG kBlockedStatus = 16;

// This process's copy of the device's log as last merged; none until read.
std::optional<std::vector<DeviceLogEntry>> snapshot;
DeviceLogSource log_source = nullptr;
DeviceFreeTest device_free = nullptr;
bool merge_asked = false;
int merging = 0;
// Merges asked for while one was running.
BYTE merges_while = 0;

std::vector<DeviceLogEntry> ReadSnapshotFile() {
  std::string dir;
  std::vector<DeviceLogEntry> entries;
  if (FaxLogDirectory(dir) != 0) return entries;
  std::ifstream in(lumaro::HostPathOf(dir + kDeviceLogName), std::ios::binary);
  // A missing file gives no bytes, which ParseDeviceLog refuses as too short, so a first run also
  // starts from an empty list.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // A damaged copy counts as an empty one: every device entry is visited.
  if (ParseDeviceLog(bytes, entries) != 0) entries.clear();
  return entries;
}

LONG WriteSnapshotFile(const std::vector<DeviceLogEntry>& entries) {
  std::string dir;
  if (LONG got = FaxLogDirectory(dir); got != 0) return got;
  std::vector<std::uint8_t> bytes = DeviceLogBytes(entries);
  HANDLE file = CreateFile((dir + kDeviceLogName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kFCLogFileFailed;
  DWORD put = 0;
  // A short write counts as a failure. The cut-off file it leaves fails the size check on the next
  // read and then counts as empty.
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(file);
  return ok ? 0 : kFCLogFileFailed;
}

bool SameDeviceFields(const FCLogEntry& a, const FCLogEntry& b) {
  // The remote texts are not compared, nor does RefreshFrom copy them into an entry it finds.
  return a.resolution == b.resolution && a.status == b.status && a.time == b.time &&
         a.connect_seconds == b.connect_seconds && a.pages == b.pages && a.adf_after == b.adf_after &&
         a.colour == b.colour && a.device_sequence == b.device_sequence;
}

WORD ViewOfDirection(std::uint8_t direction) { return direction == 1 ? kFCLogViewSent : kFCLogViewReceived; }

LONG OpenLogOf(std::uint8_t direction, LogFile& log) {
  std::string path;
  if (LONG got = LogPathOfView(ViewOfDirection(direction), path); got != 0) return got;
  return log.Open(path);
}

// The log entry of the device entry's job brought up to date, or appended.
LONG RefreshFrom(const DeviceLogEntry& d, LONG sequence) {
  LogFile log;
  if (LONG got = OpenLogOf(d.direction(), log); got != 0) return got;
  FCLogEntry converted = EntryOfDeviceEntry(d);
  // The caller's number replaces the record's own: -1 marks a job the device no longer lists.
  converted.device_sequence = sequence;
  FCLogEntry found{};
  LONG at = NewestEntryOfJob(log, d.job(), found);
  // An entry not merged before is taken as this job whatever its time. Once merged, the time must
  // agree too: if job 7 was merged with one time and the device now lists job 7 with another, the
  // number was reused and a new entry is appended.
  if (at >= 0 && (!(found.flags & kFCLogMerged) || found.time == converted.time)) {
    // Nothing is written and no change is announced, so repeating a merge is harmless.
    if (SameDeviceFields(found, converted)) return 0;
    found.resolution = converted.resolution;
    found.status = converted.status;
    found.time = converted.time;
    found.connect_seconds = converted.connect_seconds;
    found.pages = converted.pages;
    found.adf_after = converted.adf_after;
    found.colour = converted.colour;
    found.device_sequence = converted.device_sequence;
    if (found.status == kBlockedStatus) {
      // Needs the count and name still in the entry, so it comes before the count is cleared.
      if (found.image_count) DeleteJobDirectory(EntryText(found.image_name, sizeof found.image_name));
      found.image_count = 0;
    }
    found.flags |= kFCLogMerged;
    if (LONG got = log.Rewrite(static_cast<std::uint32_t>(at), found); got != 0) return got;
  } else {
    // Not logged yet, or a job number the device has used again.
    if (LONG got = log.Append(converted); got != 0) return got;
  }
  // Reached only after a successful write, so listeners find the new state in the file.
  RaiseFaxLogChanged(ChangedBitOfView(ViewOfDirection(d.direction())));
  return 0;
}

// RefreshFrom appends a job it does not find. Asking here first keeps a job that is gone from the
// device and deleted from the log from coming back.
bool LoggedJob(const DeviceLogEntry& d) {
  LogFile log;
  FCLogEntry found{};
  return OpenLogOf(d.direction(), log) == 0 && NewestEntryOfJob(log, d.job(), found) >= 0;
}

LONG MergeOnce() {
  // The file is read only when this process has no copy yet; later merges compare with memory. An
  // error return below leaves the copy as it was, so the next merge visits the same changes again.
  if (!snapshot) snapshot = ReadSnapshotFile();
  std::vector<DeviceLogEntry> fresh;
  if (LONG got = FetchDeviceLog(fresh); got != 0) return got;
  std::vector<bool> marked(fresh.size(), false);
  for (const DeviceLogEntry& old : *snapshot) {
    if (!old.valid()) continue;
    std::size_t i = 0;
    while (i < fresh.size() && !(fresh[i].valid() && fresh[i].job() == old.job())) ++i;
    if (i == fresh.size()) {
      // Gone from the device: its log entry stays, its sequence unknown.
      if (LoggedJob(old))
        if (LONG got = RefreshFrom(old, -1); got != 0) return got;
      continue;
    }
    // Marked even when unchanged, so that the second pass takes only jobs the snapshot did not
    // know.
    marked[i] = true;
    if (fresh[i].DiffersFrom(old))
      if (LONG got = RefreshFrom(fresh[i], static_cast<LONG>(fresh[i].sequence())); got != 0) return got;
  }
  // Oldest first: from the lowest sequence number round the list.
  std::size_t start = 0;
  bool any = false;
  for (std::size_t i = 0; i < fresh.size(); ++i)
    if (fresh[i].valid() && (!any || fresh[i].sequence() < fresh[start].sequence())) {
      start = i;
      any = true;
    }
  // With sequences 12, 13, 10, 11 the start is index 2 and the visits go 10, 11, 12, 13, so new
  // entries are appended in order of age. Without a valid entry the loop does not run.
  for (std::size_t k = 0; any && k < fresh.size(); ++k) {
    std::size_t i = (start + k) % fresh.size();
    if (!fresh[i].valid() || marked[i]) continue;
    if (LONG got = RefreshFrom(fresh[i], static_cast<LONG>(fresh[i].sequence())); got != 0) return got;
    marked[i] = true;
  }
  // Set before the file is written: if that fails, the error is returned but this process still
  // compares with the new list.
  snapshot = fresh;
  return WriteSnapshotFile(fresh);
}

}  // namespace

// When the source fails or the device hands out no block, the vector stays as it was passed in;
// MergeOnce passes an empty one.
LONG FetchDeviceLog(std::vector<DeviceLogEntry>& out) {
  if (log_source) {
    std::vector<std::uint8_t> block;
    if (LONG got = log_source(block); got != 0) return got;
    return ParseDeviceLog(block, out);
  }
  VdiClient client = vdiRegisterClient(kFaxLogClientName, kFaxLogClientMode);
  if (!client) return kFCLogNoClient;
  HGLOBAL block{};
  // An upload that brought no entries hands out no block: an empty list.
  LONG got = vdiFLogGetLast(client, &block) == 0 ? 0 : kFCLogNoMemory;
  if (got == 0 && block) {
    // Read within the block's own size.
    const auto* p = static_cast<const std::uint8_t*>(GlobalLock(block));
    // GlobalSize may exceed the size asked for at allocation; ParseDeviceLog goes by the count and
    // ignores the rest.
    std::size_t size = GlobalSize(block);
    got = p ? ParseDeviceLog(std::span<const std::uint8_t>(p, size), out) : kFCLogNoMemory;
    GlobalUnlock(block);
  }
  if (block) GlobalFree(block);
  vdiUnregisterClient(client);
  return got;
}

LONG MergeDeviceLogLocked() {
  // A merge asked while one runs (its calls pump messages) is run once
  // more by the running one.
  if (merging) {
    // Stops at 255, as wrapping to 0 would lose the requests. The 0 returned to the inner caller
    // means only that the merge was noted.
    if (merges_while < 0xFF) ++merges_while;
    return 0;
  }
  merging = 1;
  LONG result = MergeOnce();
  // Requests that arrive during a repeat raise the count again and are served here too. The result
  // returned is that of the last run.
  while (merges_while > 0) {
    --merges_while;
    result = MergeOnce();
  }
  merging = 0;
  return result;
}

LONG MergeDeviceLog() {
  FaxLogLock lock;
  if (!lock.held()) return 0;  // the next trap or refresh does the work
  return MergeDeviceLogLocked();
}

void ForgetDeviceLogSnapshot() { snapshot.reset(); }

void SetDeviceLogSource(DeviceLogSource source) { log_source = source; }

void AskDeviceMerge() { merge_asked = true; }

void SetDeviceFreeTest(DeviceFreeTest test) { device_free = test; }

void RunAskedMerge() {
  // While the device is busy the request stays set and waits for a later call.
  if (!merge_asked || (device_free && !device_free())) return;
  // Cleared before the merge, so a request made while it runs is kept for the next call. The
  // merge's result is dropped, and a failure does not set the request again.
  merge_asked = false;
  MergeDeviceLogLocked();
}

}  // namespace faxflow
