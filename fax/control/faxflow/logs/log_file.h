// One log file ("send.log" or "recv.log"), opened without sharing for one
// step of log work. Its head, little-endian:
//   0 "mkcb", 4 u32 1024, 8 u32 1024, 12 u32 record offset 3072,
//   16 u32 change counter (raised by every write, skipping 0),
//   20 u32 records, 24 u32 next record number (1 at creation),
//   28 u32 deleted records, 32..1023 zero, 1024 u32 2048, 1028..3071 zero;
// then the 317-byte entries in the order they were appended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"
#include "platform/windows.h"

namespace faxflow {

inline constexpr std::uint32_t kLogHeadSize = 3072;

struct LogHead {
  std::uint32_t change_counter = 0;
  std::uint32_t count = 0;
  std::uint32_t next_record = 1;
  std::uint32_t deleted = 0;
};

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Opens the file, creating it with an empty head when it is missing.
  // -9 when it does not begin with "mkcb"; -7 when it cannot be opened or
  // read, or its head does not fit its size (a file that lies about its
  // size is never written: its bytes stay for a repair).
  LONG Open(const std::string& path);

  const LogHead& head() const { return head_; }

  // Records [first, first + n), clipped to the record count.
  LONG Read(std::uint32_t first, std::uint32_t n, std::vector<FCLogEntry>& out);
  // Rewrites record `index` and the head.
  LONG Rewrite(std::uint32_t index, const FCLogEntry& entry);
  // Appends the entry under the next record number, which it gets.
  LONG Append(FCLogEntry& entry);
  // Copies the valid records forward, drops the rest and cuts the file.
  LONG Compact();

 private:
  LONG ReadHead();
  LONG WriteHead();
  LONG WriteAt(std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t size);
  LONG ReadAt(std::uint32_t offset, std::uint8_t* bytes, std::uint32_t size);
  void RaiseCounter();

  HANDLE file_ = INVALID_HANDLE_VALUE;
  LogHead head_;
};

}  // namespace faxflow
