// Crash-safe rewriting of small files (INI files, the registry): the new
// contents go to a temporary file beside the old one, which is then renamed
// over it, all under a lock of that file kept below the root. A crash leaves
// the old file or the new one, never half of one.
#pragma once

#include <optional>
#include <string>

namespace lumaro {

// An exclusive lock on one host file's contents among all processes of the
// root, held for the object's life.
class FileContentLock {
 public:
  explicit FileContentLock(const std::string& host_path);
  ~FileContentLock();
  FileContentLock(const FileContentLock&) = delete;
  FileContentLock& operator=(const FileContentLock&) = delete;

 private:
  int fd_ = -1;
};

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& host_path);
// Replaces the file's contents (the caller holds its FileContentLock);
// `crash_tag` names the injected crash points ("<tag>.temp-written",
// "<tag>.renamed") that tests use.
bool ReplaceFileContents(const std::string& host_path, const std::string& contents, const char* crash_tag);

// Kills the calling process when LUMARO_CRASH_POINT names `point`: how tests
// stop a writer at an exact place.
void CrashPoint(const std::string& point);

}  // namespace lumaro
