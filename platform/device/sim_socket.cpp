#include "platform/device/sim_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device/sim_link.h"

namespace lumaro::device {

SocketAddress::SocketAddress(const std::string& dir, const std::string& name) {
  address_.sun_family = AF_UNIX;
  std::string path = dir + "/" + name;
  if (path.size() >= sizeof address_.sun_path) {
    dir_fd_ = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd_ < 0) return;
    path = "/proc/self/fd/" + std::to_string(dir_fd_) + "/" + name;
    if (path.size() >= sizeof address_.sun_path) return;
  }
  std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
  ok_ = true;
}

SocketAddress::~SocketAddress() {
  if (dir_fd_ >= 0) close(dir_fd_);
}

int ConnectToDevice() {
  SocketAddress where(DeviceDirectory(), "sim.sock");
  if (!where.ok()) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const sockaddr_un& addr = where.address();
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace lumaro::device
