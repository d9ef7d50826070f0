// Crash-safe rewriting of small files (INI files, the registry): the new
// contents go to a temporary file beside the old one, which is then renamed
// over it, all under a lock of that file kept below the root. A crash leaves
// the old file or the new one, never half of one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/base/wintypes.h"

namespace lumaro {

// An exclusive lock on one host file's contents among all processes of the
// root, held for the object's life. A lock that could not be taken (no free
// descriptor) is not held: check ok() before writing.
class FileContentLock {
 public:
  explicit FileContentLock(const std::string& host_path);
  ~FileContentLock();
  FileContentLock(const FileContentLock&) = delete;
  FileContentLock& operator=(const FileContentLock&) = delete;

  bool ok() const { return fd_ >= 0; }
  // The Windows error code of a lock that is not held.
  DWORD error() const { return error_; }

 private:
  int fd_ = -1;
  DWORD error_ = 0;
};

// What reading a store's whole file found. Only kMissing means the file does
// not exist; a store that failed to read knows nothing of its contents and
// must neither answer from nor write over them.
struct StoreFileText {
  enum class Outcome { kRead, kMissing, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string text;
  DWORD error = 0;  // the Windows error code when kFailed
};
StoreFileText ReadStoreFile(const std::string& host_path);
// The Windows error code of a failed file call's errno.
DWORD FileErrorOf(int error);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& host_path);
// Replaces the file's contents (the caller holds its FileContentLock);
// `crash_tag` names the injected crash points ("<tag>.temp-written",
// "<tag>.renamed") that tests use. Temporary files left beside it by writers
// that were killed are removed first. A store that is not `durable` (the
// registry's volatile keys) is written without waiting for the disk: a
// crash keeps the old or the new contents, a power cut may lose both.
bool ReplaceFileContents(const std::string& host_path, const std::string& contents, const char* crash_tag,
                         bool durable = true);

// ReplaceFileContents for a store whose readers know its versions by a
// change count in its contents and hold the file shared while they read it
// (the registry): the contents go to a spare beside it ("<file>.spare",
// the version before), which is then exchanged with the file in one step.
// Nothing is made or removed, as a rename over the file does on every write
// (the file system's main cost of a small write). Where the file system
// cannot exchange, ReplaceFileContents.
bool ExchangeFileContents(const std::string& host_path, const std::string& contents, const char* crash_tag,
                          bool durable = true);

// Writes `size` bytes over an open file's own from its start and cuts it to
// their length: emptying a file first would free its blocks only for the
// write to take them again, which costs the file system more than the write
// itself. False when a write or the cut failed.
bool WriteOverInPlace(int fd, const void* data, std::size_t size);

// Kills the calling process when LUMARO_CRASH_POINT names `point`: how tests
// stop a writer at an exact place.
void CrashPoint(const std::string& point);

}  // namespace lumaro
