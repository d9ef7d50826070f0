// Fax control's send side: picking the task that is due as the one current
// send event of the system, reporting its progress, and ending it into the
// log queue, back into the task queue or at a later moment.
#include <algorithm>
#include <cstring>

#include "fax/control/pcfaxcore/call_support.h"
#include "fax/control/pcfaxcore/cas_section.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "fax/control/pcfaxcore/queue_files.h"
#include "fax/control/pcfaxcore/queue_index.h"
#include "fax/control/pcfaxcore/send_moment.h"

namespace pcfaxcore {
namespace {

constexpr LONG kSendFailed = -1;
constexpr SHORT kUnreadableTask = 5;

bool ProcessAlive(DWORD id) {
  if (id == GetCurrentProcessId()) return true;
  HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, id);
  if (!p) return false;
  bool running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  CloseHandle(p);
  return running;
}

bool IsCurrent(const SendEvent& e, DWORD handle) { return e.current && e.handle == handle; }

void CopyText(LPSTR out, std::size_t size, const std::string& text) {
  if (!out) return;
  std::size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

bool Due(const QueueEntry& e, const PackedMoment& now) {
  return !(e.date > now.date || (e.date == now.date && e.time > now.time));
}

// A task whose control file or records cannot be read would be picked at
// every poll and hold up every later task: it goes to the log queue with
// status 5 and the pick time instead.
void RetireUnreadableTask(const IndexedEntry& task, const PackedMoment& now) {
  QueueEntry logged = task.entry;
  logged.status = kUnreadableTask;
  logged.date = now.date;
  logged.time = now.time;
  RemoveEntry(kTaskQueueNumber, task.node);
  AppendEntry(kLogQueueNumber, logged);
  WORD h = task.entry.handle;
  MoveFileEx(ControlFilePath(kTaskQueueNumber, h).c_str(), ControlFilePath(kLogQueueNumber, h).c_str(),
             MOVEFILE_REPLACE_EXISTING);
  SaveQueue(kTaskQueueNumber);
  SaveQueue(kLogQueueNumber);
}

std::string TagOf(const ControlHeader& header) {
  int forced = static_cast<int>(GetPrivateProfileInt("Debug", "Force ADF Append", 0, "QXLM_A.INI"));
  if (forced == 1) return "ADF=AFTER";
  if (forced == 2) return "ADF=BEFORE";
  std::string tag = header.Text(ch::kTag, ch::kTagSize);
  return !tag.empty() && tag[0] == 'A' ? tag : std::string();
}

}  // namespace
}  // namespace pcfaxcore

using namespace pcfaxcore;

LONG Send_Anything(BYTE* transfer_type, BYTE* colour, WORD* file_count, DWORD* total_pages, DWORD* has_type0_record,
                   DWORD* cover_flag, LPSTR fax_number, LPSTR name, LPSTR sender, LPSTR tag) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent current = CurrentEvent();
  // An event picked by a process that has ended would block every later
  // pick: it ends as an undo does, the task staying queued.
  if (current.current && !ProcessAlive(current.process)) EndCurrentEvent();
  else if (current.current) return kSendFailed;
  auto list = QueueLoaded(kTaskQueueNumber) ? QueueEntries(kTaskQueueNumber) : std::nullopt;
  if (!list) return kSendFailed;
  PackedMoment now = PackedNow();
  for (const auto& task : *list) {
    if (task.entry.status != 1 || !Due(task.entry, now)) continue;
    auto file = ReadControlFile(ControlFilePath(kTaskQueueNumber, task.entry.handle));
    if (!file) {
      RetireUnreadableTask(task, now);
      return kSendFailed;
    }
    QueueEntry picked = task.entry;
    picked.date = now.date;
    picked.time = now.time;
    if (!UpdateEntry(kTaskQueueNumber, task.node, picked) || !SaveQueue(kTaskQueueNumber)) {
      UpdateEntry(kTaskQueueNumber, task.node, task.entry);
      return kSendFailed;
    }
    SendEvent e;
    e.current = true;
    e.handle = task.entry.handle;
    e.process = GetCurrentProcessId();
    e.header = file->header;
    e.header.SetU16(ch::kStatus, 1);
    e.header.SetU16(ch::kTime, now.time);
    e.header.SetU16(ch::kDate, now.date);
    e.header.SetU32(ch::kPagesTransferred, 0);
    e.header.SetU16(ch::kFilesTransferred, 0);
    bool type0 = false;
    for (auto r = file->records.rbegin(); r != file->records.rend(); ++r) {
      e.record = *r;
      if (r->U8(fr::kFileType) == 0) type0 = true;
    }
    SetCurrentEvent(e);
    const ControlHeader& h = e.header;
    if (transfer_type) *transfer_type = h.U8(ch::kTransferType);
    if (colour) *colour = h.U8(ch::kColour);
    if (file_count) *file_count = h.U16(ch::kRecordCount);
    if (total_pages) *total_pages = h.U32(ch::kTotalPages);
    if (has_type0_record) *has_type0_record = type0;
    if (cover_flag) *cover_flag = h.U8(ch::kCoverFlag);
    CopyText(fax_number, ch::kFaxNumberSize, h.Text(ch::kFaxNumber, ch::kFaxNumberSize));
    CopyText(name, ch::kNameSize, h.Text(ch::kDestination, ch::kNameSize));
    CopyText(sender, ch::kNameSize, h.Text(ch::kSender, ch::kNameSize));
    CopyText(tag, 11, TagOf(h));
    return e.handle;
  }
  return kSendFailed;
}

LONG Send_Start() {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  if (!e.current) return kSendFailed;
  e.started = true;
  SetCurrentEvent(e);
  return 0;
}

LONG Send_GetFileName(DWORD handle, DWORD file_number, LPSTR path, WORD* file_type) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  if (!IsCurrent(e, handle)) return kSendFailed;
  auto file = ReadControlFile(ControlFilePath(kTaskQueueNumber, static_cast<WORD>(handle)));
  if (!file || file_number == 0 || file_number > file->records.size()) return kSendFailed;
  e.record = file->records[file_number - 1];
  SetCurrentEvent(e);
  CopyText(path, fr::kPathSize, e.record.Text(fr::kPath, fr::kPathSize));
  if (file_type) *file_type = e.record.U8(fr::kFileType);
  return 0;
}

LONG Send_Dialed(DWORD handle) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  if (!IsCurrent(e, handle)) return kSendFailed;
  e.header.SetU16(ch::kStatus, 2);
  e.header.SetU32(ch::kPagesTransferred, 0);
  e.header.SetU16(ch::kFilesTransferred, 0);
  SetCurrentEvent(e);
  return 0;
}

LONG Send_Active(DWORD handle, DWORD pages, DWORD files, LPCSTR station) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  if (!IsCurrent(e, handle)) return kSendFailed;
  e.header.SetU16(ch::kStatus, 3);
  e.header.SetU32(ch::kPagesTransferred, pages);
  e.header.SetU16(ch::kFilesTransferred, static_cast<WORD>(files));
  if (station) e.header.SetText(ch::kStation, ch::kStationSize, std::string(station, strnlen(station, 20)));
  SetCurrentEvent(e);
  return 0;
}

LONG Send_ToBeAborted(DWORD handle) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  return IsCurrent(e, handle) && e.abort ? 1 : 0;
}

LONG Send_Finished(DWORD handle, DWORD job_number, LONG result, DWORD connect_seconds) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  WORD h = static_cast<WORD>(handle);
  if (!IsCurrent(e, handle)) return kSendFailed;
  auto task = FindEntry(kTaskQueueNumber, h);
  if (!task) return kSendFailed;
  e.header.SetU16(ch::kStatus, static_cast<WORD>(result));
  SetConnectTime(e.header, connect_seconds);
  e.header.SetU32(ch::kJobNumber, job_number);
  QueueEntry logged;
  logged.date = e.header.U16(ch::kDate);
  logged.time = e.header.U16(ch::kTime);
  logged.status = static_cast<SHORT>(result);
  logged.handle = h;
  logged.file_count = e.header.U16(ch::kRecordCount);
  logged.dial_count = task->entry.dial_count;
  std::string tsk = ControlFilePath(kTaskQueueNumber, h), log = ControlFilePath(kLogQueueNumber, h);
  if (!CopyFile(tsk.c_str(), log.c_str(), FALSE) || !WriteFileAt(log, 0, e.header.bytes)) {
    DeleteFile(log.c_str());
    return kSendFailed;
  }
  RemoveEntry(kTaskQueueNumber, task->node);
  AppendEntry(kLogQueueNumber, logged);
  bool saved = SaveQueue(kTaskQueueNumber) && SaveQueue(kLogQueueNumber);
  DeleteFile(tsk.c_str());
  EndCurrentEvent();
  return saved ? 0 : kSendFailed;
}

LONG Send_Undo(DWORD handle) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  if (!IsCurrent(CurrentEvent(), handle)) return kSendFailed;
  EndCurrentEvent();
  return 0;
}

LONG Send_When(DWORD handle, DWORD time, DWORD date, DWORD delay_seconds) {
  CasLock lock;
  if (!lock.ok()) return 0;
  if (IsCurrent(CurrentEvent(), handle)) EndCurrentEvent();
  PackedMoment from{static_cast<WORD>(date), static_cast<WORD>(time)};
  if (time == 0 && date == 0) from = PackedNow();
  auto moment = AddSeconds(from, delay_seconds);
  if (!moment) return 0;
  return SetTaskMoment(static_cast<WORD>(handle), moment->date, moment->time) == 0 ? 1 : 0;
}

LONG Send_SetNumDials(DWORD handle, DWORD dials) {
  CasLock lock;
  if (!lock.ok()) return 0;
  auto task = QueueLoaded(kTaskQueueNumber) ? FindEntry(kTaskQueueNumber, static_cast<WORD>(handle)) : std::nullopt;
  if (!task) return 0;
  QueueEntry changed = task->entry;
  changed.dial_count = static_cast<WORD>(dials);
  if (!UpdateEntry(kTaskQueueNumber, task->node, changed)) return 0;
  if (!SaveQueue(kTaskQueueNumber)) {
    UpdateEntry(kTaskQueueNumber, task->node, task->entry);
    return 0;
  }
  return 1;
}

LONG Send_GetNumDials(DWORD handle, WORD* dials) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  auto task = QueueLoaded(kTaskQueueNumber) ? FindEntry(kTaskQueueNumber, static_cast<WORD>(handle)) : std::nullopt;
  if (task && dials) *dials = task->entry.dial_count;
  return 1;
}

LONG Send_MakeCoverPageText(DWORD handle, LPCSTR path, LPCSTR first_label, LPCSTR second_label) {
  CasLock lock;
  if (!lock.ok()) return kSendFailed;
  SendEvent e = CurrentEvent();
  if (!IsCurrent(e, handle) || !e.header.U8(ch::kCoverFlag) || !path) return kSendFailed;
  std::vector<std::uint8_t> control;
  if (ReadWholeFile(ControlFilePath(kTaskQueueNumber, static_cast<WORD>(handle)), control) != ReadOutcome::kRead)
    return kSendFailed;
  auto parsed = ParseControlFile(control);
  if (!parsed) return kSendFailed;
  std::string sender = e.header.Text(ch::kSender, ch::kNameSize).substr(0, 31);
  std::string name = e.header.Text(ch::kDestination, ch::kNameSize).substr(0, 31);
  std::string number = e.header.Text(ch::kFaxNumber, ch::kFaxNumberSize).substr(0, 46);
  std::string out = "\n" + std::string(first_label ? first_label : "") + ": " + sender + "\n\n";
  out += std::string(second_label ? second_label : "") + ": " + name + " (" + number + ")\n\n";
  // The cover text, read in pieces of at most 100 bytes up to its zero byte.
  const auto& cover = parsed->cover;
  for (std::size_t at = 0; at < cover.size(); at += 100) {
    std::size_t n = std::min<std::size_t>(100, cover.size() - at);
    const auto* begin = cover.data() + at;
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(begin, 0, n));
    out.append(reinterpret_cast<const char*>(begin), zero ? static_cast<std::size_t>(zero - begin) : n);
    if (zero) break;
  }
  return WriteNewFile(path, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size())) ? 0
                                                                                                      : kSendFailed;
}
