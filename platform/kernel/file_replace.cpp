#include "platform/kernel/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/system_root.h"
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

}  // namespace

FileContentLock::FileContentLock(const std::string& host_path) {
  std::string path = RootFilePath(SystemRootDirectory(), "kernel/locks/" + LockName(host_path));
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0) flock(fd_, LOCK_EX);
}

FileContentLock::~FileContentLock() {
  if (fd_ >= 0) close(fd_);
}

std::optional<std::string> ReadWholeFile(const std::string& host_path) {
  int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return out;
}

bool ReplaceFileContents(const std::string& host_path, const std::string& contents, const char* crash_tag) {
  std::string temp = host_path + ".~" + std::to_string(getpid());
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
  if (fsync(fd) != 0 || close(fd) != 0) {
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

void CrashPoint(const std::string& point) {
  const char* wanted = std::getenv("LUMARO_CRASH_POINT");
  if (wanted && point == wanted) kill(getpid(), SIGKILL);
}

}  // namespace lumaro
