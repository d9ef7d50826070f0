// Channel 6: every byte the PC writes comes back, later when a delay is
// scripted, and different at the stream offsets a script names.
#include "platform/device/sim/channels.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

// Echoes the device holds before it takes no more.
constexpr std::size_t kEchoCapacity = 8192;

class Loopback : public ChannelService {
 public:
  explicit Loopback(Device& device) : device_(device) {}

  std::size_t Room(const Session& session) const override {
    std::size_t queued = session.Queued();
    return queued >= kEchoCapacity ? 0 : kEchoCapacity - queued;
  }

  std::size_t Take(Session& session, std::span<const std::uint8_t> bytes) override {
    const ChannelFaults* faults = device_.faults().FindChannel(session.channel);
    Bytes echo(bytes.begin(), bytes.end());
    if (faults) {
      for (std::size_t i = 0; i < echo.size(); ++i)
        if (faults->corrupt.count(session.taken + i)) echo[i] = static_cast<std::uint8_t>(echo[i] ^ 0xFF);
    }
    session.Queue(std::move(echo), device_.Now() + (faults ? faults->delay_ms : 0));
    return bytes.size();
  }

 private:
  Device& device_;
};

}  // namespace

std::unique_ptr<ChannelService> MakeLoopback(Device& device) { return std::make_unique<Loopback>(device); }

}  // namespace lumaro::device::sim
