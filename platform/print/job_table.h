// The spooler's job table (internal to platform): one record a job below the
// root, seen by every process. A document job stands for a document printed
// through a printer DC; a raw job also keeps the job's bytes in a job file
// until it ends, when they reach the port whole.
//
// Below <root>/spool/:
//   next-job            the last job id given, decimal text
//   jobs/<id>.owner     the job: its page count (u32 little-endian), then
//                       its record, "key=value" lines (printer, document,
//                       datatype, port, status, pages) in UTF-8 ended by a
//                       zero byte; held (flock, shared) by the process that
//                       runs the job: a job whose owner file nobody holds is
//                       left over from a process that died, and counts as gone
//   jobs/<id>.data      a raw job's bytes
// The lock of "jobs" guards the table and every record in it.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/wintypes.h"

namespace lumaro::print {

struct JobRecord {
  DWORD id = 0;
  std::string printer;
  std::u16string document;
  std::string datatype;
  std::string port;  // the port a raw job goes to
  DWORD status = 0;
  DWORD pages = 0;
};

// A job of this process, from its creation until it ends; ending it removes
// its record and files.
class OpenJob {
 public:
  ~OpenJob();
  OpenJob(const OpenJob&) = delete;
  OpenJob& operator=(const OpenJob&) = delete;

  DWORD Id() const { return id_; }
  // The raw job's bytes go here (null for a document job).
  std::FILE* Data() const { return data_; }
  // The port the job goes to (of a pooled printer's ports, the one it took).
  const std::string& Port() const { return port_; }
  // One more page printed.
  void CountPage();
  // Removes the job. A raw job's bytes are appended first to the port's
  // output file (host path), under a lock of that port, unless `discard`;
  // with `deliver` they go to it instead (read from the job file), under the
  // same lock. The lock is that of `port_lock` when given (a folder port's
  // folder, whose files are each a job's own). False when they could not
  // all be written.
  using Deliver = std::function<bool(std::FILE* in)>;
  bool End(const std::string& port_output, bool discard, const Deliver& deliver = {},
           const std::string& port_lock = {});

 private:
  friend std::unique_ptr<OpenJob> CreateJob(JobRecord record, bool raw, const std::string& ports);
  OpenJob() = default;

  DWORD id_ = 0;
  int owner_fd_ = -1;
  std::mutex count_mutex_;
  DWORD pages_ = 0;  // pages counted so far, as the owner file holds them
  std::FILE* data_ = nullptr;
  std::string port_;
  bool ended_ = false;
};

// Adds a job with a new id (unique in the root) and the record's other
// fields; a raw job gets its job file. With `ports` (a printer's comma-
// separated list) the job takes the first of them that no unfinished job of
// the printer uses, else the first; the choice and the creation happen under
// one lock, so two processes never pick the same free port. Null when the
// table cannot be written.
std::unique_ptr<OpenJob> CreateJob(JobRecord record, bool raw, const std::string& ports = {});

// A live job's record, or nothing.
std::optional<JobRecord> ReadJob(DWORD id);
// Adds status bits to a live job; false when the job is gone.
bool AddJobStatus(DWORD id, DWORD bits);

}  // namespace lumaro::print
