// The queue calls the rest of the suite uses: load and unload, submitting a
// task from arguments, walking a queue, opening and deleting event files,
// and the dates, times and status of events.
#include <cstring>

#include "fax/control/pcfaxcore/call_support.h"
#include "fax/control/pcfaxcore/cas_section.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "fax/control/pcfaxcore/queue_files.h"
#include "fax/control/pcfaxcore/queue_index.h"
#include "fax/control/pcfaxcore/queue_load.h"

namespace pcfaxcore {
namespace {

// Per process: the walk of each queue.
struct WalkCursor {
  // Set by QXCASFindFirstEntryInQueue even when nothing matches, so a following find-next answers
  // "no more entries" and not "no find-first".
  bool valid = false;
  LONG filter = -1;
  DWORD direction = 0;
  WORD next = 0;
  // 0 while `next` holds a handle to give out, otherwise the code the next find-next call answers.
  LONG next_result = kCasNoMoreEntries;
};
// One cursor for each queue, so walks of different queues can be interleaved, while a new
// find-first on the same queue restarts that queue's walk.
WalkCursor cursors[3];
unsigned cursors_generation = 0;

// Forgets all walks once the attach generation has changed, so a cursor from an earlier attach is
// not continued. The index is not checked here: callers test KnownQueue first.
WalkCursor& CursorOf(DWORD queue) {
  if (cursors_generation != AttachGeneration()) {
    for (auto& c : cursors) c = WalkCursor{};
    cursors_generation = AttachGeneration();
  }
  return cursors[queue];
}

bool Matches(const QueueEntry& e, LONG filter) { return filter == -1 || e.status == filter; }

// The first match after index `from` (exclusive; -1 for the start) in the
// walk's direction.
std::optional<WORD> NextMatch(const std::vector<IndexedEntry>& list, long from, const WalkCursor& c) {
  long n = static_cast<long>(list.size());
  if (c.direction == 0) {
    for (long i = from + 1; i < n; ++i)
      if (Matches(list[i].entry, c.filter)) return list[i].entry.handle;
  } else {
    // Backwards, -1 stands for one past the end: with three entries the walk starts at index 2,
    // and from index 2 it goes on at 1.
    for (long i = (from < 0 ? n : from) - 1; i >= 0; --i)
      if (Matches(list[i].entry, c.filter)) return list[i].entry.handle;
  }
  return std::nullopt;
}

// The -1 for "not found" would mean "from the start" to NextMatch, so a caller that is not sure of
// the handle must test for it before passing it on.
long IndexOf(const std::vector<IndexedEntry>& list, WORD handle) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].entry.handle == handle) return static_cast<long>(i);
  return -1;
}

// Looks one entry ahead. The successor is kept as a handle and not as a position, so the caller
// may delete the entry it was just given and still go on: with 5, 8, 9 queued, find-first gives 5
// and keeps 8, and deleting 5 does not disturb the next step.
void Prefetch(WalkCursor& c, const std::vector<IndexedEntry>& list, long from) {
  auto next = NextMatch(list, from, c);
  c.next = next.value_or(0);
  c.next_result = next ? 0 : kCasNoMoreEntries;
}

// The receive control file's record `number` (from 1) gets file status `status`.
bool SetRecordStatus(WORD handle, DWORD number, std::uint8_t status) {
  std::string path = ControlFilePath(kReceiveQueueNumber, handle);
  auto file = ReadControlFile(path);
  if (!file || number == 0 || number > file->records.size()) return false;
  // Record numbers start at 1, hence the - 1: with the records at offset 383, record 2 begins at
  // 383 + 128 = 511, and its status byte lies kFileStatus further on. Just that byte is rewritten.
  DWORD at = file->header.U16(ch::kRecordOffset) + (number - 1) * kFileRecordSize + fr::kFileStatus;
  return WriteFileAt(path, at, std::span(&status, 1));
}

// Only a receive event has numbered page files; for the other queues, or for number 0, the answer
// is the control file.
std::string EventFilePath(WORD handle, DWORD number, DWORD queue) {
  if (queue == kReceiveQueueNumber && number > 0) return PageFilePath(handle, static_cast<WORD>(number));
  return ControlFilePath(queue, handle);
}

void LowerStaleCounters() {
  SetLookFreeCount(0);
  // The test keeps the count from dropping below zero.
  if (ReportedCount() > 0) SetReportedCount(ReportedCount() - 1);
}

// The log entry goes first, and a failure there returns before the receive entry is touched, so
// the call can be repeated. In both queues the file goes before the index entry: a file that
// cannot be deleted keeps its entry and stays reachable.
LONG DeleteReceiveEvent(const IndexedEntry& event) {
  WORD handle = event.entry.handle;
  if (auto log = FindEntry(kLogQueueNumber, handle)) {
    if (!FileMissingOrDeleted(ControlFilePath(kLogQueueNumber, handle))) return kCasFileFailed;
    RemoveEntry(kLogQueueNumber, log->node);
    if (!SaveQueue(kLogQueueNumber)) return kCasIndexFailed;
  }
  if (!FileMissingOrDeleted(ControlFilePath(kReceiveQueueNumber, handle))) return kCasFileFailed;
  RemoveEntry(kReceiveQueueNumber, event.node);
  LowerStaleCounters();
  return SaveQueue(kReceiveQueueNumber) ? 0 : kCasIndexFailed;
}

// The event's entry for the date and time reads: 0, or the code to answer.
LONG LookUpEvent(const CasLock& lock, DWORD handle, DWORD queue, IndexedEntry& found) {
  // The lock belongs to the caller, so it is still held after this returns. `found` is set only
  // when the answer is 0.
  if (!lock.ok()) return kCasIndexFailed;
  if (!KnownQueue(queue)) return kCasBadQueue;
  if (!QueueLoaded(queue)) return kCasIndexFailed;
  auto e = FindEntry(queue, static_cast<WORD>(handle));
  if (!e) return kCasNoSuchEvent;
  found = *e;
  return 0;
}

}  // namespace
}  // namespace pcfaxcore

using namespace pcfaxcore;

LONG QXCASLoad(DWORD reserved) {
  CasLock lock;
  if (!lock.ok()) return kCasLoadFailed;
  // A load error takes precedence over a non-zero `reserved`, which is looked at only once the
  // queue is loaded.
  LONG r = LoadQueue();
  if (r != 0) return r;
  return reserved ? kCasBadReserved : 0;
}

LONG QXCASUnLoad(DWORD reserved) {
  if (reserved) return static_cast<LONG>(reserved);
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  UnloadQueue();
  return 0;
}

LONG QXCASSubmitATaskEx(LPCSTR fax_number, LPCSTR name, DWORD transfer_type, DWORD colour, DWORD time, DWORD date,
                        DWORD tray_flag, DWORD file_count, const BYTE* records, DWORD page_count) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!fax_number) fax_number = "";
  if (strnlen(fax_number, ch::kFaxNumberSize) >= ch::kFaxNumberSize) return kCasBadArgument;
  if (transfer_type > 4) return kCasBadArgument;
  // Together with the next test: a task without files is accepted only with tray_flag set, and a
  // non-zero file_count always needs records.
  if (!records && (file_count != 0 || !tray_flag)) return kCasBadArgument;
  if (records && file_count == 0 && !tray_flag) return kCasBadArgument;
  if (file_count > 0xFFFF) return kCasBadArgument;
  ControlFile file;
  for (DWORD i = 0; records && i < file_count; ++i) {
    FileRecord r;
    std::memcpy(r.bytes.data(), records + i * kFileRecordSize, kFileRecordSize);
    std::uint8_t type = r.U8(fr::kFileType);
    // PathTerminated has to pass before RecordPathUsable reads the path as text. One bad record
    // refuses the whole task, and nothing has been queued by then.
    if ((type != 1 && type != 2) || !PathTerminated(r)) return kCasBadArgument;
    if (!RecordPathUsable(r)) return kCasFileFailed;
    file.records.push_back(r);
  }
  ControlHeader& h = file.header;
  h.SetU8(ch::kEventType, 0);
  h.SetU8(ch::kTransferType, static_cast<std::uint8_t>(transfer_type));
  h.SetU16(ch::kStatus, 1);
  h.SetU16(ch::kTime, static_cast<WORD>(time));
  h.SetU16(ch::kDate, static_cast<WORD>(date));
  h.SetU16(ch::kRecordCount, static_cast<WORD>(file.records.size()));
  // The cover stays empty, so the records begin straight after the header.
  h.SetU16(ch::kRecordOffset, kControlHeaderSize);
  h.SetText(ch::kFaxNumber, ch::kFaxNumberSize, fax_number);
  h.SetText(ch::kDestination, ch::kNameSize, name ? name : "");
  h.SetU8(ch::kColour, static_cast<std::uint8_t>(colour));
  if (tray_flag) h.SetText(ch::kTag, ch::kTagSize, "ADF=AFTER");
  h.SetU32(ch::kTotalPages, page_count);
  return QueueNewTask(file);
}

LONG QXCASAbortCurrentEvent() {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  SendEvent e = CurrentEvent();
  // An event that is current but not yet started is answered like no event at all.
  if (!e.current || !e.started) return kCasNoSuchEvent;
  // `e` is a copy, so the flag counts only once SetCurrentEvent stores it. This call just records
  // the request and stops nothing itself.
  e.abort = true;
  SetCurrentEvent(e);
  return static_cast<LONG>(e.handle);
}

LONG QXCASFindFirstEntryInQueue(LONG status_filter, DWORD direction, DWORD queue, WORD* handle) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (status_filter < -1 || status_filter > 5 || direction > 1 || !handle) return kCasBadArgument;
  if (!KnownQueue(queue)) return kCasBadQueue;
  if (queue == kReceiveQueueNumber) SetLookFreeCount(0);
  WalkCursor& c = CursorOf(queue);
  // The old walk is dropped before the queue is read, so a find-first without a match does not
  // leave an earlier walk to be continued.
  c = WalkCursor{true, status_filter, direction, 0, kCasNoMoreEntries};
  auto list = QueueEntries(queue);
  if (!list) return kCasNoMoreEntries;
  auto first = NextMatch(*list, -1, c);
  if (!first) return kCasNoMoreEntries;
  *handle = *first;
  Prefetch(c, *list, IndexOf(*list, *first));
  return 0;
}

LONG QXCASFindNextEntryInQueue(DWORD queue, WORD* handle) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!KnownQueue(queue)) return kCasBadQueue;
  if (!handle) return kCasBadArgument;
  if (queue == kReceiveQueueNumber) SetLookFreeCount(0);
  WalkCursor& c = CursorOf(queue);
  if (!c.valid) return kCasNoFindFirst;
  // The end was settled when the last entry was given out: an entry added since then is not seen
  // until a new find-first.
  if (c.next_result != 0) return c.next_result;
  auto list = QueueEntries(queue);
  if (!list) return kCasNoMoreEntries;
  long at = IndexOf(*list, c.next);
  // The entry kept by the look-ahead has been removed in the meantime. The cursor does not move,
  // so the walk has to be started again.
  if (at < 0) return kCasNoSuchEvent;
  *handle = c.next;
  Prefetch(c, *list, at);
  return 0;
}

LONG QXCASOpenAFile(DWORD handle, DWORD file_number, DWORD queue, DWORD* file) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!KnownQueue(queue)) return kCasBadQueue;
  if (!QueueLoaded(queue)) return kCasIndexFailed;
  if (!FindEntry(queue, static_cast<WORD>(handle))) return kCasNoSuchEvent;
  // Tested before the open, since a handle that could not be passed back would never be closed.
  if (!file) return kCasBadArgument;
  WORD h = static_cast<WORD>(handle);
  // The record is marked first, so no handle is given out when the number is out of range or the
  // mark cannot be written.
  if (queue == kReceiveQueueNumber && file_number > 0 && !SetRecordStatus(h, file_number, fr::kStatusOpened))
    return kCasFileFailed;
  // Share mode 0: while the caller keeps this handle, other opens of the file fail, and so does
  // deleting it, which QXCASDeleteAFile then answers with kCasFileFailed.
  HANDLE opened = CreateFile(EventFilePath(h, file_number, queue).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return kCasFileFailed;
  *file = opened.Value();
  return 0;
}

// The file number plays no part: the event as a whole leaves the queue.
LONG QXCASDeleteAFile(DWORD handle, DWORD, DWORD queue) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!KnownQueue(queue)) return kCasBadQueue;
  if (!QueueLoaded(queue)) return kCasIndexFailed;
  WORD h = static_cast<WORD>(handle);
  auto event = FindEntry(queue, h);
  // Deleting a receive event takes its log entry along, so a log entry that is already gone counts
  // as deleted.
  if (!event) return queue == kLogQueueNumber ? 0 : kCasNoSuchEvent;
  if (queue == kReceiveQueueNumber) return DeleteReceiveEvent(*event);
  if (!FileMissingOrDeleted(ControlFilePath(queue, h))) return kCasFileFailed;
  RemoveEntry(queue, event->node);
  return SaveQueue(queue) ? 0 : kCasIndexFailed;
}

LONG QXCASDeleteAllFiles(DWORD queue) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!KnownQueue(queue)) return kCasBadQueue;
  auto list = QueueLoaded(queue) ? QueueEntries(queue) : std::nullopt;
  if (!list) return kCasIndexFailed;
  LONG result = 0;
  // Stops at the first control file that cannot be deleted. That entry and those after it stay
  // queued, while the ones before it are gone.
  for (const auto& e : *list) {
    if (!FileMissingOrDeleted(ControlFilePath(queue, e.entry.handle))) {
      result = kCasFileFailed;
      break;
    }
    // Failures to delete page files are not reported; the control file alone decides whether the
    // entry goes.
    if (queue == kReceiveQueueNumber)
      for (WORD n = 1; n <= e.entry.file_count; ++n) DeleteFile(PageFilePath(e.entry.handle, n).c_str());
    RemoveEntry(queue, e.node);
  }
  // SaveQueue must stay the left operand: it has to run after a failed deletion too, so that the
  // queue file loses the entries already removed. The first error is the one answered.
  if (!SaveQueue(queue) && result == 0) result = kCasIndexFailed;
  if (queue == kReceiveQueueNumber) {
    SetLookFreeCount(0);
    SetReportedCount(0);
  }
  return result;
}

LONG QXCASGetEventDate(DWORD handle, DWORD queue, WORD* year, BYTE* month, BYTE* day) {
  CasLock lock;
  IndexedEntry found;
  if (LONG r = LookUpEvent(lock, handle, queue, found)) return r;
  const auto* e = &found;
  if (year) *year = static_cast<WORD>(DateYear(e->entry.date));
  if (month) *month = static_cast<BYTE>(DateMonth(e->entry.date));
  if (day) *day = static_cast<BYTE>(DateDay(e->entry.date));
  return 0;
}

LONG QXCASSetTaskDate(DWORD handle, DWORD year, DWORD month, DWORD day) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  // Years 0 to 119 count from 1980, so 44 means 2024, and 2024-03-15 is packed as 44 << 9 | 3 << 5
  // | 15 = 22639. A year of 120 is not shifted and fails the range test.
  if (year < 120) year += 1980;
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31) return kCasBadArgument;
  return SetTaskMoment(static_cast<WORD>(handle), PackDate(year, month, day), std::nullopt);
}

// Seconds come back even: a task set to 13:45:59 holds 13 << 11 | 45 << 5 | 29 = 28093 and reads
// as 13:45:58.
LONG QXCASGetEventTime(DWORD handle, DWORD queue, BYTE* hour, BYTE* minute, BYTE* second) {
  CasLock lock;
  IndexedEntry found;
  if (LONG r = LookUpEvent(lock, handle, queue, found)) return r;
  const auto* e = &found;
  if (hour) *hour = static_cast<BYTE>(TimeHour(e->entry.time));
  if (minute) *minute = static_cast<BYTE>(TimeMinute(e->entry.time));
  if (second) *second = static_cast<BYTE>(TimeSecond(e->entry.time));
  return 0;
}

LONG QXCASSetTaskTime(DWORD handle, DWORD hour, DWORD minute, DWORD second) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (hour > 23 || minute > 59 || second > 59) return kCasBadArgument;
  // Seconds are packed as second / 2: (second + 1) / 2 would store 30 for 59,
  // outside the field, which reads back as 60 seconds.
  return SetTaskMoment(static_cast<WORD>(handle), std::nullopt, PackTime(hour, minute, second));
}

LONG QXCASGetCurrentEventSendStatus(WORD* status, WORD* handle) {
  CasLock lock;
  // The stored event is read only under the lock. Both out values are written on failure as well,
  // as 0.
  SendEvent e = lock.ok() ? CurrentEvent() : SendEvent{};
  bool current = lock.ok() && e.current;
  if (status) *status = current ? e.header.U16(ch::kStatus) : 0;
  if (handle) *handle = current ? static_cast<WORD>(e.handle) : 0;
  if (!lock.ok()) return kCasIndexFailed;
  return current ? 0 : kCasNoSuchEvent;
}

LONG QXCASGetQueueStatus(DWORD queue, WORD* change_counter, WORD* entry_count, WORD* unfetched) {
  CasLock lock;
  WORD change = 0, count = 0, fresh = 0;
  if (lock.ok() && !KnownQueue(queue)) {
    // The call itself answers 0 in every case, so an unknown queue shows only in the change
    // counter, as the low 16 bits of -519, which is 65017. Without the lock all three values are
    // 0.
    change = static_cast<WORD>(kCasBadQueue);
  } else if (lock.ok()) {
    if (auto head = ReadQueueHead(queue)) {
      change = head->change;
      count = head->count;
      if (queue == kReceiveQueueNumber) fresh = count;
    }
    if (queue == kReceiveQueueNumber) SetLookFreeCount(0);
  }
  if (change_counter) *change_counter = change;
  if (entry_count) *entry_count = count;
  if (unfetched) *unfetched = fresh;
  return 0;
}
