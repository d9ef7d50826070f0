// Fax control's receive side: space reservation while a fax comes in,
// queuing a received fax in the receive and log queues under one handle, and
// whether received faxes are going stale.
#include <cstring>
#include <string>

#include "fax/control/pcfaxcore/call_support.h"
#include "fax/control/pcfaxcore/cas_section.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "fax/control/pcfaxcore/queue_files.h"
#include "fax/control/pcfaxcore/queue_index.h"
#include "fax/control/pcfaxcore/queue_load.h"

namespace pcfaxcore {
namespace {

constexpr WORD kReservationFiles = 5;
constexpr DWORD kReservationOffset = 1024;
constexpr char kReservationText[] = "CAS reserve";  // 11 bytes
static_assert(sizeof kReservationText - 1 == 11);
constexpr DWORD kSizeWhenUnknown = 64222;
constexpr WORD kLookFreeLimit = 62;

// Seconds since 1 March 1980 of a packed date and time, for comparing moments.
long long MomentSeconds(WORD date, WORD time) {
  long long y = DateYear(date), m = DateMonth(date), d = DateDay(date);
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  long long days = 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d;
  return days * 86400 + TimeHour(time) * 3600 + TimeMinute(time) * 60 + TimeSecond(time);
}

void DeleteReservations() {
  for (WORD h = 1; h <= kReservationFiles; ++h) DeleteFile(ReservationPath(h).c_str());
}

// Undoes a reception whose files could not all be written.
LONG AbandonReception(WORD handle) {
  DeleteFile(ControlFilePath(kReceiveQueueNumber, handle).c_str());
  DeleteFile(ControlFilePath(kLogQueueNumber, handle).c_str());
  WithdrawEntry(kReceiveQueueNumber, handle);
  WithdrawEntry(kLogQueueNumber, handle);
  return 0;
}

}  // namespace
}  // namespace pcfaxcore

using namespace pcfaxcore;

LONG Receive_Start() {
  CasLock lock;
  if (!lock.ok() || !QueueLoaded(kReceiveQueueNumber)) return 0;
  for (WORD h = 1; h <= kReservationFiles; ++h) {
    HANDLE f = CreateFile(ReservationPath(h).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    DWORD n = 0;
    bool ok = SetFilePointer(f, kReservationOffset, nullptr, FILE_BEGIN) == kReservationOffset &&
              WriteFile(f, kReservationText, 11, &n, nullptr) && n == 11;
    if (!CloseHandle(f) || !ok) return 0;
  }
  return 1;
}

LONG Receive_FileName(LPSTR path) {
  CasLock lock;
  if (!lock.ok() || !path) return 0;
  std::string name = TempReceivePath();
  std::memcpy(path, name.c_str(), name.size() + 1);
  return 1;
}

LONG Receive_Done(DWORD job_number, LPCSTR path, DWORD in_place, DWORD transfer_type, LONG result, DWORD page_count,
                  DWORD size, DWORD time, DWORD date, DWORD connect_seconds, LPCSTR station, DWORD error_count) {
  CasLock lock;
  if (!lock.ok()) return 0;
  DeleteReservations();
  if (!QueueLoaded(kReceiveQueueNumber) || !QueueLoaded(kLogQueueNumber)) return 0;
  if (size == 0) size = kSizeWhenUnknown;
  WORD handle = TakeHandle();
  // Paths are never cut: a cut path names another file.
  std::string page = in_place ? std::string(path ? path : "") : PageFilePath(handle, 1);
  if (page.empty() || page.size() >= fr::kPathSize) return 0;
  PackedMoment now = PackedNow();
  QueueEntry entry;
  entry.time = static_cast<WORD>(time);
  entry.date = static_cast<WORD>(date);
  entry.arrival_time = now.time;
  entry.arrival_date = now.date;
  entry.status = static_cast<SHORT>(result);
  entry.handle = handle;
  entry.file_count = 1;
  entry.dial_count = 1;
  if (!AppendEntry(kReceiveQueueNumber, entry)) return 0;
  if (!AppendEntry(kLogQueueNumber, entry)) return AbandonReception(handle);
  if (!SaveQueue(kReceiveQueueNumber) || !SaveQueue(kLogQueueNumber)) return AbandonReception(handle);

  ControlFile file;
  ControlHeader& h = file.header;
  h.SetU8(ch::kEventType, 1);
  h.SetU8(ch::kTransferType, static_cast<std::uint8_t>(transfer_type));
  h.SetU16(ch::kStatus, static_cast<WORD>(result));
  h.SetU16(ch::kTime, static_cast<WORD>(time));
  h.SetU16(ch::kDate, static_cast<WORD>(date));
  h.SetU16(ch::kRecordCount, 1);
  h.SetU16(ch::kRecordOffset, kControlHeaderSize);
  SetConnectTime(h, connect_seconds);
  h.SetU32(ch::kTotalPages, page_count);
  h.SetU32(ch::kPagesTransferred, page_count);
  h.SetU16(ch::kFilesTransferred, 1);
  h.SetU16(ch::kErrorCount, static_cast<WORD>(error_count));
  h.SetU32(ch::kJobNumber, job_number);
  if (station) h.SetText(ch::kStation, ch::kStationSize, station);
  FileRecord r;
  r.SetU8(fr::kFileType, 2);
  r.SetU32(fr::kBytesTransferred, size);
  r.SetU32(fr::kFileSize, size);
  r.SetU16(fr::kPagesTransferred, static_cast<WORD>(page_count));
  r.SetU16(fr::kPageCount, static_cast<WORD>(page_count));
  r.SetText(fr::kPath, fr::kPathSize, page);
  file.records.push_back(r);
  if (!in_place && !MoveFileEx(TempReceivePath().c_str(), page.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
    return AbandonReception(handle);
  auto bytes = ControlFileBytes(file);
  if (!WriteNewFile(ControlFilePath(kReceiveQueueNumber, handle), bytes) ||
      !WriteNewFile(ControlFilePath(kLogQueueNumber, handle), bytes)) {
    // The page file keeps its page name: nothing is deleted from the page
    // directory, and its handle is not taken again soon.
    return AbandonReception(handle);
  }
  return 1;
}

LONG Receive_Stale(DWORD age_seconds) {
  CasLock lock;
  if (!lock.ok()) return 0;
  auto list = QueueLoaded(kReceiveQueueNumber) ? QueueEntries(kReceiveQueueNumber) : std::nullopt;
  if (!list) return 0;
  PackedMoment now = PackedNow();
  long long now_s = MomentSeconds(now.date, now.time);
  bool stale = false;
  for (const auto& e : *list)
    if (MomentSeconds(e.entry.arrival_date, e.entry.arrival_time) + age_seconds < now_s) stale = true;
  WORD look_free = LookFreeCount();
  if (!stale) {
    SetReportedCount(0);
    if (look_free <= kLookFreeLimit) SetLookFreeCount(static_cast<WORD>(look_free + 1));
    return 0;
  }
  if (look_free <= kLookFreeLimit) {
    SetLookFreeCount(static_cast<WORD>(look_free + 1));
    return 0;
  }
  if (list->size() > ReportedCount()) {
    SetReportedCount(static_cast<DWORD>(list->size()));
    return 2;
  }
  return 1;
}
