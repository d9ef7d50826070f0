// The socket address of the root's device, also for roots whose path is too
// long for a socket address (reached through a descriptor of the folder).
#pragma once

#include <sys/un.h>

#include <string>

namespace lumaro::device {

class SocketAddress {
 public:
  // The address of `name` in the host folder `dir`.
  SocketAddress(const std::string& dir, const std::string& name);
  ~SocketAddress();
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool ok() const { return ok_; }
  const sockaddr_un& address() const { return address_; }

 private:
  sockaddr_un address_{};
  int dir_fd_ = -1;
  bool ok_ = false;
};

// A connected stream socket to the root's device, or -1 (errno kept).
int ConnectToDevice();

}  // namespace lumaro::device
