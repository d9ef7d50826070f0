#include "platform/kernel/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

std::string LockName(const std::string& host_path) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a: the same name in every process
  for (unsigned char c : host_path) h = (h ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  return name;
}

// A writer's temporary file is "<file>.~<pid>".
constexpr const char* kTempSuffix = ".~";
// The spare of a store written by exchange: "<file>.spare" (no writer's
// temporary: it stays, and holds the version before).
constexpr const char* kSpareSuffix = ".spare";

// Removes "<file>.~<pid>" files of processes that have ended: a writer killed
// between writing its temporary file and renaming it leaves one. The caller
// holds the file's lock, so no live writer is between those steps.
void RemoveStaleTemporaries(const std::string& host_path) {
  std::filesystem::path path(host_path);
  std::string prefix = path.filename().string() + kTempSuffix;
  std::string dir = path.parent_path().string();
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;  // nothing is lost: the next write tries again
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
    unlinkat(dirfd(d), name.c_str(), 0);
  }
  closedir(d);
}

}  // namespace

DWORD FileErrorOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_CANTREAD;
  }
}

FileContentLock::FileContentLock(const std::string& host_path) {
  std::string path = RootFilePath(SystemRootDirectory(), "kernel/locks/" + LockName(host_path));
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  int rc = 0;
  if (fd_ >= 0) {
    while ((rc = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
  }
  if (fd_ < 0 || rc != 0) {
    error_ = FileErrorOf(errno);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
}

FileContentLock::~FileContentLock() {
  if (fd_ >= 0) close(fd_);
}

StoreFileText ReadStoreFile(const std::string& host_path) {
  StoreFileText out;
  int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      out.outcome = StoreFileText::Outcome::kMissing;
    } else {
      out.error = FileErrorOf(errno);
    }
    return out;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = FileErrorOf(errno);
      out.text.clear();
      close(fd);
      return out;
    }
    if (n == 0) break;
    out.text.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  out.outcome = StoreFileText::Outcome::kRead;
  return out;
}

std::optional<std::string> ReadWholeFile(const std::string& host_path) {
  StoreFileText file = ReadStoreFile(host_path);
  if (file.outcome != StoreFileText::Outcome::kRead) return std::nullopt;
  return std::move(file.text);
}

bool ReplaceFileContents(const std::string& host_path, const std::string& contents, const char* crash_tag,
                         bool durable) {
  RemoveStaleTemporaries(host_path);
  std::string temp = host_path + kTempSuffix + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < contents.size()) {
    ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n <= 0) {
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if ((durable && fsync(fd) != 0) || close(fd) != 0) {
    unlink(temp.c_str());
    return false;
  }
  CrashPoint(std::string(crash_tag) + ".temp-written");
  if (std::rename(temp.c_str(), host_path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  CrashPoint(std::string(crash_tag) + ".renamed");
  return true;
}

bool ExchangeFileContents(const std::string& host_path, const std::string& contents, const char* crash_tag,
                          bool durable) {
  const std::string spare = host_path + kSpareSuffix;
  int fd = open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return ReplaceFileContents(host_path, contents, crash_tag, durable);
  // A reader that opened this file while it was the store holds it shared
  // until it has read it: the old version is not rewritten under it.
  int rc = 0;
  while ((rc = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  bool ok = rc == 0 && WriteOverInPlace(fd, contents.data(), contents.size());
  ok = ok && (!durable || fsync(fd) == 0);
  if (close(fd) != 0 || !ok) return false;
  CrashPoint(std::string(crash_tag) + ".temp-written");
  if (renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, host_path.c_str(), RENAME_EXCHANGE) != 0) {
    // No store yet: the spare becomes it. A file system that cannot
    // exchange gets the plain replacement.
    if (errno == ENOENT) {
      if (std::rename(spare.c_str(), host_path.c_str()) != 0) return false;
    } else {
      unlink(spare.c_str());
      return ReplaceFileContents(host_path, contents, crash_tag, durable);
    }
  }
  CrashPoint(std::string(crash_tag) + ".renamed");
  return true;
}

bool WriteOverInPlace(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return ftruncate(fd, static_cast<off_t>(size)) == 0;
}

void CrashPoint(const std::string& point) {
  const char* wanted = std::getenv("LUMARO_CRASH_POINT");
  if (wanted && point == wanted) kill(getpid(), SIGKILL);
}

}  // namespace lumaro
