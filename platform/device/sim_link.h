// One carrier's connection (chanio's, mgmtio's, the control client's) in a
// process to the root's simulated device. The first call starts the device
// when it is not running (under the named mutex "lumdev.start", so that one
// process of the root starts it); a process that moves to another root
// leaves the old root's device and reaches the new one.
//
// A receiver thread per connection takes the device's replies and its
// notifications: it posts each notification's message itself, then tells
// the carrier. When the device goes away (killed, or ended) the carrier
// hears it once, from the same thread, and posts its own losses.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/sim_wire.h"

namespace lumaro::device {

struct Reply {
  // False when the device could not be reached, went away, or did not
  // answer in time; the payload is then empty.
  bool answered = false;
  std::vector<std::uint8_t> payload;
};

class Connection;

class Link {
 public:
  // Run on the receiver thread: after a notification was posted, and once
  // when the device went away (not when the process left the root).
  using NotifyHook = void (*)(const NotifyFrame& notify);
  using LossHook = void (*)();

  Link(NotifyHook on_notify, LossHook on_loss) : on_notify_(on_notify), on_loss_(on_loss) {}
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // Sends one request and waits for its reply: `limit_ms` of the root clock
  // (the device's own limit for the request) and a margin of real time for
  // a device that stopped answering.
  Reply Call(Op op, std::vector<std::uint8_t> payload, std::uint32_t limit_ms);

 private:
  std::shared_ptr<Connection> Current();

  NotifyHook on_notify_;
  LossHook on_loss_;
  std::mutex mutex_;
  std::shared_ptr<Connection> connection_;
};

// The host paths of the root's device folder and of its socket.
std::string DeviceDirectory();
std::string DeviceSocketPath();

}  // namespace lumaro::device
