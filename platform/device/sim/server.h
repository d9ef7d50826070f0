// The device process's server: it listens on the root's device socket,
// takes only peers of its own user, cuts each connection's bytes into
// frames for the device, and writes the device's answers back without ever
// blocking on a slow reader. One thread; poll() waits for the sockets or
// the device's next deadline, whichever comes first.
#pragma once

#include <map>
#include <string>

#include "platform/device/sim/device.h"

namespace lumaro::device::sim {

class Server : public Outbox {
 public:
  Server(int listen_fd, const std::string& folder);
  // Until the device is asked to quit, the root is gone, a signal asks the
  // process to end, or nobody has been connected for a long while.
  void Run(volatile bool& stop);

  void Reply(ConnId conn, std::uint32_t id, Bytes payload) override;
  void Notify(ConnId conn, const NotifyFrame& notify) override;

 private:
  struct Connection {
    int fd = -1;
    FrameReader reader;
    Bytes out;
    bool broken = false;
  };

  void Accept();
  void ReadFrom(ConnId id, Connection& c);
  void Queue(ConnId id, Bytes bytes);
  void Flush(Connection& c);
  void CloseBroken();
  int PollTimeoutMs() const;

  int listen_fd_;
  std::string folder_;
  Device device_;
  std::map<ConnId, Connection> connections_;
  ConnId next_connection_ = 1;
};

}  // namespace lumaro::device::sim
