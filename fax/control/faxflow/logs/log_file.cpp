// The log file of log_file.h.
#include "fax/control/faxflow/logs/log_file.h"

#include <cstring>

#include "fax/control/faxflow/logs/log_entry.h"
#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

constexpr std::uint32_t kMagic = 0x62636B6D;  // "mkcb"
// One block is 30 * 317 = 9510 bytes.
constexpr std::uint32_t kCompactBlock = 30;   // records copied at a time

}  // namespace

LogFile::~LogFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

LONG LogFile::Open(const std::string& path) {
  // Share mode 0 makes the open exclusive: while this object lives, another open of the same log
  // fails with -7. A missing file is created empty.
  file_ = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return kFCLogFileFailed;
  DWORD size = GetFileSize(file_, nullptr);
  if (size == INVALID_FILE_SIZE) return kFCLogFileFailed;
  // An empty file is a new log and gets its head at once; any other size must pass ReadHead.
  if (size == 0) {
    head_ = LogHead{};
    return WriteHead();
  }
  return ReadHead();
}

LONG LogFile::ReadHead() {
  std::uint8_t bytes[32];
  DWORD size = GetFileSize(file_, nullptr);
  // Too short for the magic counts as a foreign file (-9). With the right magic, a short or
  // inconsistent head is damage (-7).
  if (size < 4) return kFCLogBadMagic;
  // The fields used all lie in the first 32 bytes.
  if (ReadAt(0, bytes, size < sizeof bytes ? size : sizeof bytes) != 0) return kFCLogFileFailed;
  if (lumaro::LoadLE32(bytes) != kMagic) return kFCLogBadMagic;
  if (size < kLogHeadSize) return kFCLogFileFailed;
  if (lumaro::LoadLE32(bytes + 12) != kLogHeadSize) return kFCLogFileFailed;
  head_.change_counter = lumaro::LoadLE32(bytes + 16);
  head_.count = lumaro::LoadLE32(bytes + 20);
  head_.next_record = lumaro::LoadLE32(bytes + 24);
  head_.deleted = lumaro::LoadLE32(bytes + 28);
  // Dividing the file size avoids an overflow that multiplying a damaged count could cause. With
  // 700 bytes after the head, 700 / 317 = 2 records are the most accepted. Bytes beyond the
  // counted records are tolerated.
  if (head_.count > (size - kLogHeadSize) / kLogEntrySize || head_.deleted > head_.count) return kFCLogFileFailed;
  return 0;
}

LONG LogFile::WriteHead() {
  // The whole head is written, so that a new file gets its zero fill and
  // its second block.
  std::uint8_t bytes[kLogHeadSize] = {};
  lumaro::StoreLE32(bytes, kMagic);
  lumaro::StoreLE32(bytes + 4, 1024);
  lumaro::StoreLE32(bytes + 8, 1024);
  lumaro::StoreLE32(bytes + 12, kLogHeadSize);
  lumaro::StoreLE32(bytes + 16, head_.change_counter);
  lumaro::StoreLE32(bytes + 20, head_.count);
  lumaro::StoreLE32(bytes + 24, head_.next_record);
  lumaro::StoreLE32(bytes + 28, head_.deleted);
  lumaro::StoreLE32(bytes + 1024, 2048);
  return WriteAt(0, bytes, sizeof bytes);
}

LONG LogFile::ReadAt(std::uint32_t offset, std::uint8_t* bytes, std::uint32_t size) {
  DWORD got = 0;
  // ReadFile succeeds with fewer bytes at the end of the file, so the size is compared too.
  if (SetFilePointer(file_, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !ReadFile(file_, bytes, size, &got, nullptr) || got != size)
    return kFCLogFileFailed;
  return 0;
}

LONG LogFile::WriteAt(std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t size) {
  DWORD put = 0;
  if (SetFilePointer(file_, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !WriteFile(file_, bytes, size, &put, nullptr) || put != size)
    return kFCLogFileFailed;
  return 0;
}

void LogFile::RaiseCounter() {
  // Wraps from 0xFFFFFFFF to 1, so the counter is not 0 after a change.
  if (++head_.change_counter == 0) head_.change_counter = 1;
}

LONG LogFile::Read(std::uint32_t first, std::uint32_t n, std::vector<FCLogEntry>& out) {
  out.clear();
  // Starting at or past the end is no error: the result is 0 with an empty vector, which callers
  // can take as the end.
  if (first >= head_.count) return 0;
  // Cut by subtraction, as first + n could overflow. With 65 records, a read of 30 from index 60
  // gives 5.
  if (n > head_.count - first) n = head_.count - first;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * kLogEntrySize);
  if (ReadAt(kLogHeadSize + first * kLogEntrySize, bytes.data(), static_cast<std::uint32_t>(bytes.size())) != 0)
    return kFCLogFileFailed;
  out.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) out.push_back(LoadLogEntry(bytes.data() + i * kLogEntrySize));
  return 0;
}

// Replaces a record in place, its index and record number unchanged. An entry without the valid
// flag adds 1 to the deleted count, so a record already deleted must not be rewritten as deleted
// again; FCLogDeleteEntry returns before that.
LONG LogFile::Rewrite(std::uint32_t index, const FCLogEntry& entry) {
  if (index >= head_.count) return kFCLogFileFailed;
  std::uint8_t bytes[kLogEntrySize];
  StoreLogEntry(entry, bytes);
  if (WriteAt(kLogHeadSize + index * kLogEntrySize, bytes, kLogEntrySize) != 0) return kFCLogFileFailed;
  RaiseCounter();
  if (!(entry.flags & kFCLogValid)) ++head_.deleted;
  return WriteHead();
}

LONG LogFile::Append(FCLogEntry& entry) {
  // The caller's entry receives its number too. Numbers come from next_record, not from the count,
  // so they are not reused once compaction has lowered the count.
  entry.record_number = static_cast<LONG>(head_.next_record);
  std::uint8_t bytes[kLogEntrySize];
  StoreLogEntry(entry, bytes);
  // The record goes in before the head. If the head write then fails, the stored count does not
  // cover the new record and the next open ignores it.
  if (WriteAt(kLogHeadSize + head_.count * kLogEntrySize, bytes, kLogEntrySize) != 0) return kFCLogFileFailed;
  ++head_.next_record;
  ++head_.count;
  RaiseCounter();
  if (!(entry.flags & kFCLogValid)) ++head_.deleted;
  return WriteHead();
}

// Indexes change here while record numbers stay, so cached indexes must be dropped;
// FCLogDeleteEntry empties its view's cache before calling.
LONG LogFile::Compact() {
  // Valid records move forward in blocks; reading always runs ahead of
  // writing, so no record is overwritten before it is read.
  std::uint32_t kept = 0;
  std::vector<std::uint8_t> block(kCompactBlock * kLogEntrySize);
  for (std::uint32_t first = 0; first < head_.count; first += kCompactBlock) {
    std::uint32_t n = head_.count - first < kCompactBlock ? head_.count - first : kCompactBlock;
    if (ReadAt(kLogHeadSize + first * kLogEntrySize, block.data(), n * kLogEntrySize) != 0) return kFCLogFileFailed;
    std::uint32_t valid = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint8_t* record = block.data() + i * kLogEntrySize;
      // The flags are the record's first four bytes, so validity is tested without decoding the
      // entry.
      if (!(lumaro::LoadLE32(record) & kFCLogValid)) continue;
      if (valid != i) std::memmove(block.data() + valid * kLogEntrySize, record, kLogEntrySize);
      ++valid;
    }
    // `kept` is the write position in records. If the first 30 hold 28 valid ones, the second
    // block's go from index 28. A block with none valid writes nothing.
    if (valid && WriteAt(kLogHeadSize + kept * kLogEntrySize, block.data(), valid * kLogEntrySize) != 0)
      return kFCLogFileFailed;
    kept += valid;
  }
  head_.count = kept;
  head_.deleted = 0;
  RaiseCounter();
  // The head is written before the file is cut. If the cut fails, the log is merely longer than
  // its count needs, which ReadHead accepts; cut first, a failed head write would leave a count
  // larger than the file, which it refuses.
  if (WriteHead() != 0) return kFCLogFileFailed;
  if (SetFilePointer(file_, static_cast<LONG>(kLogHeadSize + kept * kLogEntrySize), nullptr, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER ||
      !SetEndOfFile(file_))
    return kFCLogFileFailed;
  return 0;
}

}  // namespace faxflow
