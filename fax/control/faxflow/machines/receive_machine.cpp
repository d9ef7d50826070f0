// The receive machine of receive_machine.h: Arm, Stop, the header, the
// completion, and its two live states.
#include "fax/control/faxflow/machines/receive_machine.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "devgate/devgate.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/machine_objects.h"
#include "fax/control/faxflow/schedule/job_directory.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/clock.h"

namespace faxflow {
namespace {

constexpr char kClientName[] = "QX Lumaro fax high level state machine";
constexpr DWORD kClientFlags = 4;
constexpr WORD kUploadKind = 0;
constexpr DWORD kUploadFlags = 0xF705;
constexpr DWORD kProgressStarted = 0, kProgressDone = 3;
// The fax header (74 bytes): u32 reception time at 6, the sender's station
// ID at 10, zero-terminated within the header.
constexpr std::size_t kHeaderTimeAt = 6, kHeaderStationAt = 10;
constexpr DWORD kUnknownJobBit = 0x80000000u;
constexpr DWORD kReceiveSize = 1024;

// Needs a mapped section, so the entry points test Fctl() for null before they reach code that
// uses this.
ReceiveMachineState& Receive() { return Fctl()->receive; }
HWND Window(DWORD id) { return HWND::FromValue(id); }

// The code is kept in the shared state even when no progress window is there to be told.
void PostProgress(DWORD code) {
  ReceiveMachineState& r = Receive();
  r.last_progress = code;
  if (r.progress_window) PostMessage(Window(r.progress_window), r.progress_message, code, 0);
}

// Releases the transfer and the trap registration but leaves state, client and directory alone, so
// the caller must set the state or call Arm next. Cleared ids make a second call harmless.
void Stop() {
  ReceiveMachineState& r = Receive();
  if (r.transfer) {
    HWND transfer = Window(r.transfer);
    r.transfer = 0;
    vdiUpDnDestroy(transfer);
    // A leftover kNoteEnded would reach the next armed transfer as kEvTransferLost and tear it
    // down.
    DropTransferNotes(Window(r.window), r.transfer_message);
  }
  if (r.registration) vdiPMLUnRegister(r.client);
  r.registration = 0;
  r.job = 0;
}

// Needs a registered client and no live transfer, since the transfer id is overwritten. Any
// failure leaves the machine Off, where events are ignored until ReceiveMachineStart runs again.
void Arm() {
  ReceiveMachineState& r = Receive();
  std::string directory;
  MakeJobDirectory('R', directory);
  r.pages = 0;
  r.job = 0;
  r.reception_time = 0;
  std::memset(r.station, 0, sizeof r.station);
  std::memset(r.header, 0, sizeof r.header);
  std::memset(r.directory, 0, sizeof r.directory);
  // The array holds 268 bytes, so a path of 267 characters fits and one of 268 is refused. The
  // terminator comes from the memset above.
  if (directory.empty() || directory.size() >= sizeof r.directory) {
    r.state = ReceiveState::kOff;
    return;
  }
  std::memcpy(r.directory, directory.data(), directory.size());
  HWND transfer{};
  if (vdiUpDnCreate(r.client, kUploadKind, Window(r.window), r.transfer_message, kUploadFlags, &transfer) < 0 ||
      !transfer) {
    // A failed create may still have handed back a window, which must not be left behind.
    if (transfer) vdiUpDnDestroy(transfer);
    r.state = ReceiveState::kOff;
    return;
  }
  r.transfer = transfer.Value();
  UpDnUploadParms parms{};
  std::snprintf(parms.path, sizeof parms.path, "%s", r.directory);
  if (vdiUpDnCfgUpload(transfer, &parms) < 0) {
    r.transfer = 0;
    vdiUpDnDestroy(transfer);
    r.state = ReceiveState::kOff;
    return;
  }
  r.state = ReceiveState::kArmed;
}

// An empty station ID or an unreadable list blocks nobody.
bool SenderBlocked(DWORD client, const char* station) {
  JunkFaxList list{};
  if (!station[0] || vdiParmGetJunkFax(client, &list) < 0) return false;
  // The device's count is held to 0 through 10, so 12 is read as 10 and -1 as 0.
  int count = list.header.count < 0 ? 0 : list.header.count > 10 ? 10 : list.header.count;
  for (int k = 0; k < count; ++k)
    if (std::strncmp(list.number[k], station, sizeof list.number[k]) == 0) return true;
  return false;
}

// Time and station are cleared first, so after a failed read or an announced size other than 74
// they stay unknown. The empty station then counts as not blocked and the window is shown.
void Header(LPARAM announced) {
  ReceiveMachineState& r = Receive();
  std::memset(r.header, 0, sizeof r.header);
  r.reception_time = 0;
  std::memset(r.station, 0, sizeof r.station);
  bool read = vdiUpDnGetVarHeader(Window(r.transfer), r.header, kVarHeaderSize) >= 0;
  if (read && announced == static_cast<LPARAM>(kVarHeaderSize)) {
    r.reception_time = LocalReceptionTime(lumaro::LoadLE32(r.header + kHeaderTimeAt));
    const char* station = reinterpret_cast<const char*>(r.header + kHeaderStationAt);
    std::size_t n = strnlen(station, kVarHeaderSize - kHeaderStationAt);
    // At most 23 characters are kept; the cleared array supplies the terminator.
    std::memcpy(r.station, station, std::min(n, sizeof r.station - 1));
  }
  // A blocked sender's fax comes in without its transfer window.
  if (!SenderBlocked(r.client, r.station)) ShowWindow(Window(r.transfer), SW_SHOW);
  ReceiveMachineEvent(kEvHeader);
}

// Hours, minutes and two-second steps share 16 bits: 13:45:30 gives 26624 + 1440 + 15 = 28079. An
// odd second is rounded down.
WORD PackedTime(const std::tm& t) { return static_cast<WORD>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2); }
WORD PackedDate(const std::tm& t) {
  return static_cast<WORD>((t.tm_year + 1900 - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

// Queues the finished reception and arms the next one. The order is fixed: the result is read
// while the registration exists, and Receive_Done runs before Stop clears the job number and Arm
// the directory and page count.
void Complete() {
  ReceiveMachineState& r = Receive();
  LONG result = kResultCommError;
  DWORD connect = 0;
  if (!r.registration) r.registration = vdiPMLRegister(r.client, Window(r.window), r.trap_message);
  if (r.registration) {
    DWORD value = 0;
    if (!ReadObject(r.client, kObjReceiveResult, &value)) result = kResultCommError;
    else if (!JobIsOurs(r.client, kObjReceiveJob, r.job, true)) result = kResultCompleted;
    else result = ReceiveResultOf(value);
    if (!ReadObject(r.client, kObjReceiveConnect, &connect)) connect = 0;
  }
  // Without a job number one is made from the connect value and the time. The top bit keeps it
  // from being 0: 0x10 and 0x65 give 0x80000075.
  if (!r.job) r.job = (connect ^ r.reception_time) | kUnknownJobBit;
  // A fax whose header never told its time is dated when it is queued.
  std::time_t when = r.reception_time ? static_cast<std::time_t>(r.reception_time) : lumaro::crt::time(nullptr);
  std::tm local = *lumaro::crt::localtime(&when);
  Receive_Done(r.job, r.directory, 1, 0, result, r.pages, kReceiveSize, PackedTime(local), PackedDate(local), connect,
               r.station, 0);
  PostProgress(kProgressDone);
  Stop();
  Arm();
}

void Armed(int event) {
  switch (event) {
    case kEvShutdown:
      Stop();
      Receive().state = ReceiveState::kOff;
      return;
    case kEvReceiveStarted:
      // If the start is refused, the transfer is given up and a fresh one armed, with no progress
      // posted.
      if (!Receive_Start()) {
        Stop();
        return Arm();
      }
      Receive().state = ReceiveState::kReceiving;
      return PostProgress(kProgressStarted);
    case kEvTransferLost:
      Stop();
      return Arm();
    default: return;
  }
}

// Every ending takes the same path, because Complete asks the device for the result instead of
// relying on the event. Polls, headers and job numbers change nothing here.
void Receiving(int event) {
  switch (event) {
    case kEvShutdown: case kEvAbort: case kEvReceiveEnded: case kEvOtherStatus: case kEvTransferLost:
      return Complete();
    default: return;
  }
}

}  // namespace

// The header counts seconds of local wall-clock time. They are split as if UTC and the fields read
// back as local time: one hour ahead of UTC, 7200 becomes 02:00 and then 3600.
DWORD LocalReceptionTime(DWORD header_seconds) {
  std::time_t t = header_seconds;
  std::tm parts{};
  gmtime_r(&t, &parts);
  // Lets mktime work out whether daylight saving applies; gmtime_r has set the field to 0.
  parts.tm_isdst = -1;
  return static_cast<DWORD>(lumaro::crt::mktime(&parts));
}

void ReceiveMachineEvent(int event) {
  FctlSection* f = Fctl();
  if (!f) return;
  switch (f->receive.state) {
    case ReceiveState::kOff: return;
    case ReceiveState::kArmed: return Armed(event);
    case ReceiveState::kReceiving: return Receiving(event);
  }
}

// Job number and page count are stored whatever the state. Each page note replaces the count, so
// the last one stands when Complete queues the fax.
void ReceiveMachineTransferNote(WPARAM kind, LPARAM value) {
  FctlSection* f = Fctl();
  if (!f) return;
  ReceiveMachineState& r = f->receive;
  switch (kind) {
    case kNoteEnded: return ReceiveMachineEvent(kEvTransferLost);
    case kNoteStatus: return ReceiveMachineEvent(ReceiveStatusEvent(static_cast<LONG>(value)));
    case kNoteJobNumber:
      r.job = static_cast<DWORD>(value);
      return ReceiveMachineEvent(kEvJobNumber);
    case kNotePageCount: r.pages = static_cast<DWORD>(value); return;
    case kNoteHeader: return Header(value);
    case kNoteStarted:
      r.pages = 0;
      return ReceiveMachineEvent(kEvReceiveStarted);
    default: return;
  }
}

void ReceiveMachineStart(HWND window, HWND progress_window, UINT progress_message) {
  FctlSection* f = Fctl();
  if (!f) return;
  ReceiveMachineState& r = f->receive;
  // Forgets any earlier ids without releasing them, so a running machine must be stopped first. It
  // also sets the state to Off, which remains if no client can be registered.
  r = ReceiveMachineState{};
  r.window = window.Value();
  r.transfer_message = kMsgReceiveTransfer;
  r.trap_message = kMsgReceiveTraps;
  r.progress_window = progress_window.Value();
  r.progress_message = progress_message;
  r.client = vdiRegisterClient(kClientName, kClientFlags);
  if (!r.client) return;
  Arm();
}

void ReceiveMachineStop() {
  FctlSection* f = Fctl();
  if (!f) return;
  ReceiveMachineEvent(kEvShutdown);
  // A shutdown during a reception goes through Complete, which arms a new transfer; this second
  // Stop removes it. The client goes last, since Stop still unregisters traps through it.
  Stop();
  ReceiveMachineState& r = f->receive;
  r.state = ReceiveState::kOff;
  if (r.client) vdiUnregisterClient(r.client);
  r.client = 0;
}

ReceiveState CurrentReceiveState() {
  FctlSection* f = Fctl();
  return f ? f->receive.state : ReceiveState::kOff;
}

}  // namespace faxflow
