// The phone book database file of a device, opened for one operation under
// the device's shared lock "QXLABP.PhoneBookLock" and exclusively: header,
// records, appending, and the free list of deleted records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fax/addressbook/phonebook_record.h"
#include "platform/windows.h"

namespace dialcard {

// How long a wait for the lock may last, on the root clock.
inline constexpr DWORD kLockWaitMs = 5000;

// Locks a shared object, waiting while another process holds it (messages
// dispatched between tries) at most kLockWaitMs: the lock's result, >= 0
// when it was had.
int LockWithinBound(DWORD registration, const char* owner);

// Why Open answered 0.
enum class OpenFailure {
  kNone,
  kLock,        // the lock stayed taken (or could not be taken)
  kOpen,        // the file could not be opened or created (open_cause() says why)
  kRead,        // the header could not be read
  kBadHeader,   // short, or not this format's header
  kWrite,       // a new file's header could not be written
};

class PhoneBookFile {
 public:
  PhoneBookFile(std::string path, DWORD device, HWND owner);
  // When open: writes the header, closes the file, unlocks.
  virtual ~PhoneBookFile();
  PhoneBookFile(const PhoneBookFile&) = delete;
  PhoneBookFile& operator=(const PhoneBookFile&) = delete;

  // 1 with the lock held and the file open, else 0 (see failure()).
  int Open();
  void Close();
  // Takes the lock without opening (Open then keeps it); false after the
  // bounded wait. Close releases it.
  bool HoldLock();
  bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
  OpenFailure failure() const { return failure_; }
  int open_cause() const { return open_cause_; }

  std::uint32_t RecordCount() const { return header_.record_count; }
  // The records the file really holds, at most the header's count: a count
  // larger than the file never means reads past its end.
  std::uint32_t ReadableRecordCount();
  bool SeekRecord(std::uint32_t n);
  // Records first to first + count - 1 (all readable) in one read of the
  // open file into `out`; false (nothing reported) when the read fails.
  bool ReadRecords(std::uint32_t first, std::uint32_t count, std::uint8_t* out);
  // The record number, or -1.
  std::int32_t ReadRecord(std::uint32_t n, RecordBuffer& record);
  std::int32_t WriteRecord(std::uint32_t n, const RecordBuffer& record);
  std::int32_t AppendRecord(const RecordBuffer& record);
  // 1, or 0 (also for a record that is free already).
  int FreeRecord(std::uint32_t n);
  void InitHeader();
  bool ReadHeader();
  bool WriteHeader(bool init);
  bool ValidateHeader() const;
  // A free record taken off the list's head, or 0 (append instead).
  std::uint32_t TakeFreeRecord();
  void ReportFileError(int cause) const;

  const FileHeader& header() const { return header_; }
  const std::string& path() const { return path_; }

 private:
  bool Lock();
  void Unlock();
  bool SeekTo(std::uint64_t offset);
  bool ReadAt(std::uint64_t offset, void* buffer, DWORD size, bool report);
  bool WriteAt(std::uint64_t offset, const void* buffer, DWORD size);
  // Opens the file for one call when it is not open; Close in the guard.
  class CallScope;

  std::string path_;
  DWORD device_;
  HWND owner_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  FileHeader header_;
  DWORD lock_ = 0;
  bool locked_ = false;
  OpenFailure failure_ = OpenFailure::kNone;
  int open_cause_ = 0;
};

}  // namespace dialcard
