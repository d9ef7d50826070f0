// The phone book database file: open under the lock, records, free list.
#include "fax/addressbook/phonebook_file.h"

#include <algorithm>

#include "fax/addressbook/file_cause.h"
#include "fax/addressbook/phonebook_messages.h"
#include "foundation/objbus/objbus.h"
#include "foundation/suitecommon/suitecommon.h"

namespace dialcard {
namespace {
// Stores fixed-size records, numbered from 1, behind a header whose working copy is header_;
// changes to it last only once WriteHeader has run. Reading, writing, appending or freeing a
// single record goes through a CallScope, which opens the file if the caller has not, so a caller
// with many records opens it once itself. Open takes the lock before the file and Close gives both
// back. Deleted records form a linked list inside the file, which AppendRecord draws on before it
// lets the file grow.
constexpr char kLockObject[] = "QXLABP.PhoneBookLock";
constexpr char kLockOwner[] = "File Open";
}  // namespace

// Opens the file for one record operation when the caller has not.
class PhoneBookFile::CallScope {
 public:
  // opened_ is true only if this scope did the opening, so a file the caller opened stays open,
  // and locked, after the call.
  explicit CallScope(PhoneBookFile& file) : file_(file), opened_(!file.IsOpen() && file.Open() == 1) {}
  ~CallScope() {
    if (opened_) {
      file_.WriteHeader(false);
      file_.Close();
    }
  }
  bool ok() const { return file_.IsOpen(); }

 private:
  PhoneBookFile& file_;
  bool opened_;
};

PhoneBookFile::PhoneBookFile(std::string path, DWORD device, HWND owner)
    : path_(std::move(path)), device_(device), owner_(owner) {
  lock_ = ObjRegisterObject(kLockObject, device_);
}

// Close runs even when no file is open, since HoldLock may have left the lock taken. The
// registration goes last because Unlock still needs it.
PhoneBookFile::~PhoneBookFile() {
  if (IsOpen()) WriteHeader(false);
  Close();
  if (lock_) ObjUnregisterObject(lock_);
}

int LockWithinBound(DWORD registration, const char* owner) {
  // Bounded: a holder that never lets go must not hang every phone book of
  // the device, so the wait ends after the suite's shared-wait bound.
  DWORD start = GetTickCount();
  for (;;) {
    int result = ObjLockObject(registration, owner, nullptr);
    // Only -2 is tried again; any other result ends the wait at once, and a timeout returns the -2
    // itself. The unsigned difference survives the tick counter's wrap: from 0xFFFFFF00 to 0x100
    // is 0x200, or 512 ms.
    if (result != -2 || GetTickCount() - start >= kLockWaitMs) return result;
    PumpMessages();
    Sleep(1);
  }
}

bool PhoneBookFile::Lock() {
  // With no registration this succeeds but locked_ stays false, so Unlock has nothing to release.
  if (!lock_) return true;
  locked_ = LockWithinBound(lock_, kLockOwner) >= 0;
  return locked_;
}

bool PhoneBookFile::HoldLock() {
  if (locked_) return true;
  if (Lock()) return true;
  failure_ = OpenFailure::kLock;
  return false;
}

void PhoneBookFile::Unlock() {
  if (locked_) ObjUnlockObject(lock_, nullptr);
  locked_ = false;
}

int PhoneBookFile::Open() {
  if (IsOpen()) return 1;
  failure_ = OpenFailure::kNone;
  open_cause_ = 0;
  // A lock already taken through HoldLock is kept rather than taken a second time.
  if (!locked_ && !Lock()) {
    failure_ = OpenFailure::kLock;
    return 0;
  }
  file_ = CreateFile(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Only a missing file is created; a sharing or access error must not lead to a new one.
  // CREATE_NEW fails if the file has appeared in the meantime, instead of emptying it.
  if (file_ == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND)
    file_ = CreateFile(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) {
    // Taken first, because the message and Unlock make calls that can replace the last error.
    open_cause_ = FileCauseOf(GetLastError());
    failure_ = OpenFailure::kOpen;
    ReportFileError(open_cause_);
    Unlock();
    return 0;
  }
  DWORD size = GetFileSize(file_, nullptr);
  // An existing file of zero bytes is treated like one just created and gets a fresh header below.
  if (size != 0) {
    if (!ReadHeader() || !ValidateHeader()) {
      // A failed read has already set kRead; a short or invalid header has set nothing and becomes
      // kBadHeader here. LoadPhoneBook tries the legacy import on kBadHeader alone, so the two
      // must stay distinct.
      if (failure_ == OpenFailure::kNone) failure_ = OpenFailure::kBadHeader;
      Close();
      return 0;
    }
    return 1;
  }
  InitHeader();
  if (!WriteHeader(false)) {
    failure_ = OpenFailure::kWrite;
    Close();
    return 0;
  }
  return 1;
}

void PhoneBookFile::Close() {
  if (IsOpen()) CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
  Unlock();
}

std::uint32_t PhoneBookFile::ReadableRecordCount() {
  if (!IsOpen()) return 0;
  DWORD size = GetFileSize(file_, nullptr);
  if (size == INVALID_FILE_SIZE || size < kHeaderSize) return 0;
  // The division drops a partial record at the end: a header count of 10 with room for 8 and a
  // half records gives 8.
  return std::min<std::uint32_t>(header_.record_count, (size - kHeaderSize) / kRecordSize);
}

bool PhoneBookFile::ReadAt(std::uint64_t offset, void* buffer, DWORD size, bool report) {
  if (!SeekTo(offset)) {
    if (report) ReportFileError(FileCauseOf(GetLastError()));
    return false;
  }
  DWORD read = 0;
  if (!ReadFile(file_, buffer, size, &read, nullptr)) {
    if (report) ReportFileError(FileCauseOf(GetLastError()));
    return false;
  }
  // ReadFile also succeeds at the end of the file with fewer bytes, so the count decides. The
  // bytes that were read stay in the buffer.
  return read == size;
}

bool PhoneBookFile::WriteAt(std::uint64_t offset, const void* buffer, DWORD size) {
  if (!SeekTo(offset)) {
    ReportFileError(FileCauseOf(GetLastError()));
    return false;
  }
  DWORD written = 0;
  if (!WriteFile(file_, buffer, size, &written, nullptr) || written != size) {
    ReportFileError(FileCauseOf(GetLastError()));
    return false;
  }
  return true;
}

bool PhoneBookFile::SeekRecord(std::uint32_t n) {
  if (n == 0 || !IsOpen()) return false;
  return SeekTo(RecordOffset(n));
}

bool PhoneBookFile::SeekTo(std::uint64_t offset) {
  LONG high = static_cast<LONG>(offset >> 32);
  // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so only the last error
  // tells failure from success, and a stale one must be cleared first.
  SetLastError(NO_ERROR);
  return !(SetFilePointer(file_, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN) ==
               INVALID_SET_FILE_POINTER &&
           GetLastError() != NO_ERROR);
}

bool PhoneBookFile::ReadRecords(std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
  // The sum is the last record asked for: first 257 with count 256 needs 512 readable records. A
  // failure goes unreported because RecordSource then falls back to reading record by record.
  if (first == 0 || count == 0 || first - 1 + count > ReadableRecordCount()) return false;
  return ReadAt(RecordOffset(first), out, count * static_cast<DWORD>(kRecordSize), false);
}

std::int32_t PhoneBookFile::ReadRecord(std::uint32_t n, RecordBuffer& record) {
  // The limit keeps the number positive in the signed result, where -1 means failure.
  if (n == 0 || n > 0x7FFFFFFFu) return -1;
  CallScope scope(*this);
  if (!scope.ok()) return -1;
  // A short read (the file ends inside the record) is no error to report.
  return ReadAt(RecordOffset(n), record.data(), kRecordSize, true) ? static_cast<std::int32_t>(n) : -1;
}

std::int32_t PhoneBookFile::WriteRecord(std::uint32_t n, const RecordBuffer& record) {
  if (n == 0 || n > 0x7FFFFFFFu) return -1;
  CallScope scope(*this);
  if (!scope.ok()) return -1;
  return WriteAt(RecordOffset(n), record.data(), kRecordSize) ? static_cast<std::int32_t>(n) : -1;
}

std::int32_t PhoneBookFile::AppendRecord(const RecordBuffer& record) {
  CallScope scope(*this);
  if (!scope.ok()) return -1;
  std::uint32_t n = TakeFreeRecord();
  bool appended = n == 0;
  if (appended) {
    if (header_.record_count >= 0x7FFFFFFFu) return -1;
    n = header_.record_count + 1;
  }
  if (!WriteAt(RecordOffset(n), record.data(), kRecordSize)) return -1;
  // Raised only after the record is written, so a failed write leaves the count without a record
  // that was never stored.
  if (appended) header_.record_count = n;
  if (!WriteHeader(false)) return -1;
  return static_cast<std::int32_t>(n);
}

std::uint32_t PhoneBookFile::TakeFreeRecord() {
  std::uint32_t n = header_.first_free;
  // A head past the records, or one that is not free, is a damaged list:
  // answer none, so the caller appends and nothing stored is overwritten.
  if (n == 0 || n > header_.record_count) return 0;
  RecordBuffer record;
  record.fill(kRecordFill);
  if (!ReadAt(RecordOffset(n), record.data(), kRecordSize, false)) return 0;
  if (RecordU32(record, kRecType) != kTypeFree) return 0;
  std::uint32_t next = RecordU32(record, kRecFreeNext);
  // A record that names itself as next would be handed out again and again.
  if (next == n) return 0;
  header_.first_free = next;
  if (next == 0) header_.last_free = 0;
  if (header_.free_count > 0) --header_.free_count;
  // The shortened list is written before the caller overwrites the record, so a stored record is
  // not left at the head of the list in the file.
  if (!WriteHeader(false)) return 0;
  return n;
}

int PhoneBookFile::FreeRecord(std::uint32_t n) {
  CallScope scope(*this);
  // The count is the header's once the file is open: a file opened for this
  // call alone has only now read it.
  if (!scope.ok() || n == 0 || n > header_.record_count) return 0;
  RecordBuffer record;
  record.fill(kRecordFill);
  if (!ReadAt(RecordOffset(n), record.data(), kRecordSize, true)) return 0;
  // Freeing a free record again would link it in twice and cut the rest of
  // the list off.
  if (RecordU32(record, kRecType) == kTypeFree) return 0;
  std::uint32_t previous = 0;
  // New free records go to the tail while TakeFreeRecord takes from the head, so the oldest is
  // reused first. From an empty list, freeing 3 and then 7 writes 7 as the next of record 3 and 3
  // as the previous of record 7; first_free is 3, last_free 7 and free_count 2.
  if (header_.first_free != 0 && header_.last_free != 0) {
    RecordBuffer last;
    last.fill(kRecordFill);
    previous = header_.last_free;
    if (!ReadAt(RecordOffset(previous), last.data(), kRecordSize, true)) return 0;
    SetRecordU32(last, kRecFreeNext, n);
    if (!WriteAt(RecordOffset(previous), last.data(), kRecordSize)) return 0;
  }
  SetRecordU32(record, kRecType, kTypeFree);
  SetRecordU32(record, kRecFreeNext, 0);
  SetRecordU32(record, kRecFreePrevious, previous);
  if (!WriteAt(RecordOffset(n), record.data(), kRecordSize)) return 0;
  // No previous record means the list was empty or lacked one of its ends, so it starts anew with
  // n alone and a count of 1.
  if (previous == 0) {
    header_.first_free = n;
    header_.free_count = 1;
  } else {
    ++header_.free_count;
  }
  header_.last_free = n;
  return WriteHeader(false) ? 1 : 0;
}

void PhoneBookFile::InitHeader() { header_ = FreshHeader(); }

bool PhoneBookFile::ReadHeader() {
  HeaderBuffer bytes{};
  DWORD read = 0;
  if (SetFilePointer(file_, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !ReadFile(file_, bytes.data(), kHeaderSize, &read, nullptr)) {
    failure_ = OpenFailure::kRead;
    ReportFileError(FileCauseOf(GetLastError()));
    return false;
  }
  if (read < kHeaderSize) return false;  // too short to be this format
  // header_ is replaced only after a full read, so a failed one leaves the former values in place.
  header_ = DecodeHeader(bytes);
  return true;
}

bool PhoneBookFile::WriteHeader(bool init) {
  if (init) InitHeader();
  if (!IsOpen()) return false;
  HeaderBuffer bytes = EncodeHeader(header_);
  return WriteAt(0, bytes.data(), kHeaderSize);
}

bool PhoneBookFile::ValidateHeader() const { return IsValidHeader(header_); }

void PhoneBookFile::ReportFileError(int cause) const { ShowFileError(owner_, cause, path_); }

}  // namespace dialcard
