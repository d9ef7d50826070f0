// The root's list of registered message names: the file "registered_messages"
// of the root, one name a line, the line's index + 0xC000 its number. Every
// lookup reads and extends it under an exclusive lock of the file, so two
// processes that register one name at once get one number.
#include "platform/user/registered_messages.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "platform/base/system_root.h"
#include "platform/base/utf8.h"
#include "platform/user/class_name.h"

namespace {

constexpr UINT kFirstRegistered = 0xC000, kLastRegistered = 0xFFFF;

class LockedFile {
 public:
  explicit LockedFile(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

UINT RegisterWindowMessage(LPCSTR name) {
  if (name == nullptr || *name == 0) return 0;
  std::string wanted(name);
  if (wanted.find('\n') != std::string::npos) return 0;
  LockedFile file(lumaro::SystemRootDirectory() + "/registered_messages");
  if (file.fd() < 0) return 0;
  const std::string text = ReadAll(file.fd());
  UINT number = kFirstRegistered;
  for (std::size_t at = 0; at < text.size(); ++number) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    if (lumaro::user::SameName(text.substr(at, end - at), wanted)) return number;
    at = end + 1;
  }
  if (number > kLastRegistered) return 0;
  const std::string line = wanted + "\n";
  lseek(file.fd(), 0, SEEK_END);
  if (write(file.fd(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 0;
  return number;
}

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (name == nullptr) return 0;
  return RegisterWindowMessage(lumaro::Utf16ToUtf8(name).c_str());
}
