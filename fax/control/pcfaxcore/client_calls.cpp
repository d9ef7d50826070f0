// The further client calls of the CAS interface: submitting a prepared
// control file, a single file or a document-tray fax, the external data
// block, the auto-receive state, the full status of the event being sent,
// and moving and reading received faxes.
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

// Single-file request: 0 u8 transfer type, 1 u8 text size, 2 u16 time,
// 4 u16 date, 6 destination name (32), 38 file path (80), 118 fax number (47),
// 165 tag (64), 229 reserved, 230 u8 cover flag, 231 23 reserved, then at 254
// the zero-terminated cover text when the flag is set.
namespace sf {
constexpr std::size_t kTransferType = 0;
constexpr std::size_t kTextSize = 1;
constexpr std::size_t kTime = 2;
constexpr std::size_t kDate = 4;
constexpr std::size_t kDestination = 6;
constexpr std::size_t kPath = 38;
constexpr std::size_t kFaxNumber = 118;
constexpr std::size_t kTag = 165;
constexpr std::size_t kCoverFlag = 230;
constexpr std::size_t kSize = 254;
// 230 + 1 + 23 = 254: the cover text starts right after the fixed part.
static_assert(kCoverFlag + 1 + 23 == kSize);
// The record offset, 383 plus the text and its terminator, is 16 bits wide.
constexpr std::size_t kMostCoverText = 65535 - kControlHeaderSize - 1;
}  // namespace sf

// External data block texts copied into single-file submissions.
constexpr std::size_t kExtStation = 128;
// The three texts lie back to back: 83 + 13 = 96 and 96 + 32 = 128, with the station text running
// from 128 to the end of the block.
constexpr std::size_t kExtSender = 96;
constexpr std::size_t kExtText = 83;

// Per process, initially 2.
WORD& AutoReceiveState() {
  static WORD state = 2;
  static unsigned generation = 0;
  // AttachProcess counts up from 0, so the first call after loading takes this branch too. After a
  // change of root, a state set earlier falls back to 2.
  if (generation != AttachGeneration()) {
    state = 2;
    generation = AttachGeneration();
  }
  return state;
}

bool Terminated(const BYTE* text, std::size_t size) { return std::memchr(text, 0, size) != nullptr; }
// Stops at the first zero or at size, so a field that fills its whole width is read without
// running into the next one. The tag and the destination, which are not checked for a terminator,
// depend on this.
std::string TextOf(const BYTE* text, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), size));
}

// Checks the request, builds a control file in memory and hands it to QueueNewTask, so a refused
// request leaves nothing in the queue. The caller holds the CasLock. For a tray fax the path field
// is neither checked nor read.
LONG SubmitRequest(const BYTE* request, bool tray) {
  if (!request) return kCasBadArgument;
  if (request[sf::kTransferType] > 4 || !Terminated(request + sf::kFaxNumber, ch::kFaxNumberSize) ||
      (!tray && !Terminated(request + sf::kPath, fr::kPathSize)))
    return kCasBadArgument;
  bool cover = request[sf::kCoverFlag] != 0;
  std::size_t cover_length = 0;
  if (cover) {
    // Looks one byte past the limit, so a text that is too long shows up without being read to its
    // end. The limit is 65535 - 383 - 1 = 65151 characters, which puts the record offset at
    // exactly 65535; one more would not fit in 16 bits.
    cover_length = strnlen(reinterpret_cast<const char*>(request + sf::kSize), sf::kMostCoverText + 1);
    if (cover_length > sf::kMostCoverText) return kCasBadArgument;
  }
  FileRecord r;
  r.SetU8(fr::kFileType, 2);
  r.SetU8(fr::kTextSize, request[sf::kTextSize]);
  if (!tray) {
    r.SetText(fr::kPath, fr::kPathSize, TextOf(request + sf::kPath, fr::kPathSize));
    // Opened only to prove that the file exists and can be read now. Sharing both read and write
    // lets the check pass while another program has the file open for writing, if that program
    // shares it too.
    HANDLE f = CreateFile(r.Text(fr::kPath, fr::kPathSize).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return kCasFileFailed;
    CloseHandle(f);
  }
  auto ext = ExternalData();
  ControlFile file;
  ControlHeader& h = file.header;
  h.SetU8(ch::kTransferType, request[sf::kTransferType]);
  h.SetU16(ch::kStatus, 1);
  h.SetU16(ch::kTime, lumaro::LoadLE16(request + sf::kTime));
  h.SetU16(ch::kDate, lumaro::LoadLE16(request + sf::kDate));
  h.SetU16(ch::kRecordCount, tray ? 0 : 1);
  // Without a cover the records start at 383; with the cover "Hi" they start at 383 + 2 + 1 = 386.
  // A set flag with an empty text still stores the terminator, giving 384.
  h.SetU16(ch::kRecordOffset, static_cast<WORD>(kControlHeaderSize + (cover ? cover_length + 1 : 0)));
  h.SetText(ch::kFaxNumber, ch::kFaxNumberSize, TextOf(request + sf::kFaxNumber, ch::kFaxNumberSize));
  h.SetText(ch::kTag, ch::kTagSize, TextOf(request + sf::kTag, ch::kTagSize));
  h.SetU8(ch::kCoverFlag, cover ? 1 : 0);
  h.SetText(ch::kDestination, ch::kNameSize, TextOf(request + sf::kDestination, ch::kNameSize));
  h.SetU32(ch::kTotalPages, tray ? 0 : 1);
  h.SetText(ch::kStation, ch::kStationSize, ext.Text(kExtStation, kExternalDataSize - kExtStation));
  h.SetText(ch::kSender, ch::kNameSize, ext.Text(kExtSender, 32));
  h.SetText(ch::kReservedText, ch::kReservedTextSize, ext.Text(kExtText, 13));
  // Copies the terminator as well, to match the offset above. The length check has shown that the
  // byte at cover_length is zero.
  if (cover) file.cover.assign(request + sf::kSize, request + sf::kSize + cover_length + 1);
  // A document-tray fax has no file records, yet its one record is written
  // all the same, after the cover text.
  file.records.push_back(r);
  return QueueNewTask(file);
}

}  // namespace
}  // namespace pcfaxcore

using namespace pcfaxcore;

// Queues a control file prepared by the caller. The checks come before the index is touched, then
// the entry is added, the file copied under the new handle and its status set. On success the
// caller's file is deleted, so it must not be used again.
LONG QXCASSubmitATask(LPCSTR control_file) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!control_file) return kCasBadArgument;
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(control_file, bytes) != ReadOutcome::kRead) return kCasFileFailed;
  auto file = ParseControlFile(bytes);
  if (!file) return kCasBadControlFile;
  const ControlHeader& h = file->header;
  // rfind with position 0 tests for a prefix. Such a tag lets a file through that has neither
  // records nor a cover.
  bool tray = h.Text(ch::kTag, ch::kTagSize).rfind("ADF", 0) == 0;
  if (h.U8(ch::kEventType) != 0 || h.U8(ch::kTransferType) > 4 ||
      (file->records.empty() && !h.U8(ch::kCoverFlag) && !tray))
    return kCasBadControlFile;
  for (const auto& r : file->records) {
    if (!PathTerminated(r)) return kCasBadArgument;
    if (!RecordPathUsable(r)) return kCasFileFailed;
  }
  if (!QueueLoaded(kTaskQueueNumber)) return kCasIndexFailed;
  QueueEntry entry;
  entry.time = h.U16(ch::kTime);
  entry.date = h.U16(ch::kDate);
  entry.status = 1;
  entry.handle = TakeHandle();
  if (!AppendEntry(kTaskQueueNumber, entry)) return kCasIndexFailed;
  std::string task = ControlFilePath(kTaskQueueNumber, entry.handle);
  // The status word 1 in little-endian order, the same value as entry.status, whatever status the
  // submitted file carried.
  const std::uint8_t queued[2] = {1, 0};
  // TRUE makes CopyFile fail if the target exists, so another file of that name is not
  // overwritten. For the same reason this branch withdraws only the entry, while the next one,
  // after a successful copy, deletes the file too.
  if (!SaveQueue(kTaskQueueNumber) || !CopyFile(control_file, task.c_str(), TRUE)) {
    WithdrawEntry(kTaskQueueNumber, entry.handle);
    return kCasIndexFailed;
  }
  if (!WriteFileAt(task, ch::kStatus, queued)) {
    DeleteFile(task.c_str());
    WithdrawEntry(kTaskQueueNumber, entry.handle);
    return kCasIndexFailed;
  }
  // Comes last, so that after a failure above the caller still has the file and can submit it
  // again. The result is ignored: the task is queued either way.
  DeleteFile(control_file);
  return entry.handle;
}

// No size is passed, so the buffer must hold the full 256 bytes.
LONG QXCASGetExternalDataBlock(BYTE* block) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!block) return kCasBadArgument;
  auto ext = ExternalData();
  std::memcpy(block, ext.bytes.data(), kExternalDataSize);
  return 0;
}

LONG QXCASGetOrSetAutoreceiveState(DWORD operation, DWORD state) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  // Any operation other than 1 only reads. The state is cut to 16 bits, so 0x10002 is stored and
  // returned as 2. It belongs to this process, although the lock is shared.
  if (operation == 1) AutoReceiveState() = static_cast<WORD>(state);
  return AutoReceiveState();
}

LONG QXCASGetCurrentEventStatus(BYTE* buffer, WORD* handle) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  SendEvent e = CurrentEvent();
  // An event that has been picked but not started is reported as no event.
  if (!e.current || !e.started) return kCasNoSuchEvent;
  // Either pointer may be null. The buffer must hold 383 + 128 = 511 bytes, the header followed by
  // the record.
  if (buffer) {
    std::memcpy(buffer, e.header.bytes.data(), kControlHeaderSize);
    std::memcpy(buffer + kControlHeaderSize, e.record.bytes.data(), kFileRecordSize);
  }
  if (handle) *handle = static_cast<WORD>(e.handle);
  return 0;
}

LONG QXCASGetHardwareStatus(DWORD) {
  // The lock's result is not looked at, so the answer is the same when the wait fails; taking it
  // still follows a changed root.
  CasLock lock;
  return kCasNoHardware;
}

LONG QXCASRunDiagnostics(DWORD mode) {
  CasLock lock;
  return mode <= 1 ? 0 : kCasBadArgument;
}

LONG QXCASMoveReceivedFile(DWORD handle, DWORD file_number, LPCSTR new_path) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  if (!QueueLoaded(kReceiveQueueNumber)) return kCasIndexFailed;
  WORD h = static_cast<WORD>(handle);
  auto event = FindEntry(kReceiveQueueNumber, h);
  if (!event) return kCasNoSuchEvent;
  // Searching 119 bytes is enough to tell a path of 118 characters from a longer one. A null path
  // counts as length 0 and is refused below, before the string is built from it.
  std::size_t length = new_path ? strnlen(new_path, 119) : 0;
  if (file_number < 1 || file_number > event->entry.file_count || length < 1 || length > 118)
    return kCasBadArgument;
  // Only a dot in the last component starts an extension; a dot in a
  // directory name would move the fax to another directory's name.
  std::string target(new_path, length);
  std::size_t slash = target.find_last_of("\\/");
  std::size_t dot = target.find_last_of('.');
  // "in\fax.tif" becomes "in\fax.DCX", while "in.box\fax" stays as it is, since its dot comes
  // before the last separator. A name without an extension gets none.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) target = target.substr(0, dot) + ".DCX";
  std::string page = PageFilePath(h, static_cast<WORD>(file_number));
  // MoveFile refuses a target that exists; the copy with FALSE then replaces it, and the source is
  // deleted afterwards, so an existing target file is overwritten.
  if (!MoveFile(page.c_str(), target.c_str())) {
    if (!CopyFile(page.c_str(), target.c_str(), FALSE)) return kCasFileFailed;
    DeleteFile(page.c_str());
  }
  std::string control = ControlFilePath(kReceiveQueueNumber, h);
  auto file = ReadControlFile(control);
  if (!file || file_number > file->records.size()) return kCasFileFailed;
  const std::uint8_t moved = fr::kStatusMoved;
  // File numbers start at 1. Without a cover text, the record of file 3 begins at 383 + 2 * 128 =
  // 639, and only its status byte is rewritten.
  DWORD at = file->header.U16(ch::kRecordOffset) + (file_number - 1) * kFileRecordSize + fr::kFileStatus;
  return WriteFileAt(control, at, std::span(&moved, 1)) ? 0 : kCasFileFailed;
}

LONG QXCASSubmitSingleFileToSend(const BYTE* request) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  // The lock lives until the result has been worked out, so the queue changes in QueueNewTask
  // happen under the mutex.
  return SubmitRequest(request, false);
}

LONG QXCASSubmitADFFaxToSend(const BYTE* request) {
  CasLock lock;
  if (!lock.ok()) return kCasIndexFailed;
  return SubmitRequest(request, true);
}

// Returns the number of bytes read, which is at most size, so a short buffer gets only the start
// of the file. With a null buffer the file is just opened and closed, and 0 says that it could be
// opened.
LONG QXCASReadReceiveControlFile(DWORD handle, BYTE* buffer, DWORD size) {
  DWORD file = 0;
  LONG opened = QXCASOpenAFile(handle, 0, kReceiveQueueNumber, &file);
  if (opened != 0) return opened;
  HANDLE h = HANDLE::FromValue(file);
  DWORD n = 0;
  BOOL read = buffer ? ReadFile(h, buffer, size, &n, nullptr) : TRUE;
  // Closed before the read result is judged, so a failed read does not leak the handle.
  CloseHandle(h);
  return read ? static_cast<LONG>(n) : kCasFileFailed;
}
