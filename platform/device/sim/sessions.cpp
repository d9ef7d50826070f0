// A channel session's queue towards the PC, and the service of each channel.
#include "platform/device/sim/channels.h"

#include <algorithm>

namespace lumaro::device::sim {
namespace {

// Takes everything and answers nothing.
class Sink : public ChannelService {
 public:
  std::size_t Take(Session&, std::span<const std::uint8_t> bytes) override { return bytes.size(); }
  std::size_t Room(const Session& session) const override { return session.size; }
};

}  // namespace

void Session::Queue(Bytes bytes, std::uint64_t ready_at) {
  if (!bytes.empty()) to_pc.push_back({ready_at, std::move(bytes)});
}

std::size_t Session::Queued() const {
  std::size_t n = 0;
  for (const Chunk& c : to_pc) n += c.left();
  return n;
}

std::size_t Session::Readable(std::uint64_t now) const {
  std::size_t n = 0;
  // Runs come out in order: one not yet ready holds back those after it.
  for (const Chunk& c : to_pc) {
    if (c.ready_at > now) break;
    n += c.left();
  }
  return n;
}

Bytes Session::Read(std::size_t count, std::uint64_t now) {
  Bytes out;
  while (out.size() < count && !to_pc.empty() && to_pc.front().ready_at <= now) {
    Chunk& c = to_pc.front();
    std::size_t n = std::min(count - out.size(), c.left());
    auto from = c.bytes.begin() + static_cast<std::ptrdiff_t>(c.read);
    out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(n));
    c.read += n;
    if (c.left() == 0) to_pc.pop_front();
  }
  return out;
}

std::unique_ptr<ChannelService> MakeChannelService(int channel, Device& device) {
  switch (channel) {
    case kLoopbackChannel: return MakeLoopback(device);
    case kCommandChannel: return MakeCommandInterpreter(device);
    case kColorPrintChannel: return MakeColorPrint(device);
    case kPrintChannel: return MakePrintChannel(device);
    default:
      if (auto job = MakeJobService(channel, device)) return job;
      return std::make_unique<Sink>();
  }
}

}  // namespace lumaro::device::sim
