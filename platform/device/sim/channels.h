// The device's end of a logical channel: a session per open handle, and the
// service that plays the channel's number (loopback on 6, device commands
// on 9, the job channels of jobs.h, a sink that takes everything on the
// others). Bytes towards the PC wait in the session's queue, each run
// with the root-clock time from which it may be read.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

class Device;
using ConnId = std::uint32_t;

inline constexpr int kPrintChannel = 2;
inline constexpr int kLoopbackChannel = 6;
inline constexpr int kCommandChannel = 9;
inline constexpr int kColorPrintChannel = 16;

struct Session;

class ChannelService {
 public:
  virtual ~ChannelService() = default;
  // How many of `bytes` the device takes now; fewer when its buffer is full.
  virtual std::size_t Take(Session& session, std::span<const std::uint8_t> bytes) = 0;
  // How many bytes it would take now.
  virtual std::size_t Room(const Session& session) const = 0;
  // The PC has begun to wait for an answer (it reads), or closes the channel.
  virtual void BeforeRead(Session&) {}
  // The channel was opened; the PC has read from it.
  virtual void Opened(Session&) {}
  virtual void AfterRead(Session&) {}
  virtual void Closing(Session&) {}
};

struct Chunk {
  std::uint64_t ready_at;
  Bytes bytes;
  std::size_t read = 0;  // bytes of it the PC has read: a large run is never moved up
  std::size_t left() const { return bytes.size() - read; }
};

struct Session {
  std::uint32_t handle = 0;
  std::uint8_t port = 0;
  std::uint8_t channel = 0;
  ConnId owner = 0;
  std::uint32_t window = 0;
  std::uint32_t message = 0;
  std::uint32_t size = 0;       // the buffer size granted
  std::uint64_t taken = 0;      // bytes the device took so far
  std::deque<Chunk> to_pc;
  bool closed_by_device = false;
  bool had_data = false;        // for the data-ready notification
  bool had_room = true;         // for the write-ready notification
  std::unique_ptr<ChannelService> service;

  void Queue(Bytes bytes, std::uint64_t ready_at);
  std::size_t Queued() const;
  std::size_t Readable(std::uint64_t now) const;
  Bytes Read(std::size_t count, std::uint64_t now);
};

std::unique_ptr<ChannelService> MakeChannelService(int channel, Device& device);
std::unique_ptr<ChannelService> MakeLoopback(Device& device);
std::unique_ptr<ChannelService> MakeCommandInterpreter(Device& device);
// The print channel (print_channel.cpp).
std::unique_ptr<ChannelService> MakePrintChannel(Device& device);
// The colour print channel (color_print.cpp).
std::unique_ptr<ChannelService> MakeColorPrint(Device& device);
// The service of a job channel (jobs.h), null for other channels.
std::unique_ptr<ChannelService> MakeJobService(int channel, Device& device);

}  // namespace lumaro::device::sim
