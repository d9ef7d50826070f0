// The print channel (2): the job's bytes as the spooler sends them. While a
// job comes in the device is busy; when the PC closes the channel the job
// waits for the device to print it (device_print.cpp), after the close is
// answered, so that a long job never holds the spooler's close.
#include "platform/device/sim/channels.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

class PrintChannel : public ChannelService {
 public:
  explicit PrintChannel(Device& device) : device_(device) {}
  std::size_t Take(Session&, std::span<const std::uint8_t> bytes) override {
    stream_.insert(stream_.end(), bytes.begin(), bytes.end());
    return bytes.size();
  }
  std::size_t Room(const Session& session) const override { return session.size; }
  void Opened(Session&) override { device_.PrintJobOpened(); }
  void Closing(Session&) override { device_.QueuePrintJob(std::move(stream_)); }

 private:
  Device& device_;
  Bytes stream_;
};

}  // namespace

std::unique_ptr<ChannelService> MakePrintChannel(Device& device) { return std::make_unique<PrintChannel>(device); }

}  // namespace lumaro::device::sim
