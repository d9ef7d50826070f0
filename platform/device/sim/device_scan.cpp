// The device's side of scan pages: the "scan" script commands and the
// stream of the scan job's current page.
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

constexpr int kScanChannel = 4;
// Object 86: bit 0x10 tells the PC that the page sent is the job's last.
constexpr const char* kMoreScanPagesOid = "1.2.2.2.1";
constexpr std::uint32_t kLastPageBit = 0x10;

}  // namespace

bool Device::UsesScanPages() const {
  return active_job_.kind && active_job_.kind->channel == kScanChannel && scan_pages_.count() > 0;
}

int Device::JobPages() const {
  if (UsesFaxPages()) return FaxJobPages();
  return UsesScanPages() ? scan_pages_.count() : job_script_.pages;
}

Bytes Device::ScanPageStream(Session& s) {
  std::string error;
  Bytes stream = scan_pages_.Packets(active_job_.page, objects_, s.size, error);
  if (stream.empty()) transcript_.Add("scan page " + std::to_string(active_job_.page) + " " + error);
  objects_.SetNumber(kMoreScanPagesOid, active_job_.page >= scan_pages_.count() ? kLastPageBit : 0);
  return stream;
}

ControlResult Device::RunScan(const std::vector<std::string>& w) {
  if (w.size() == 3 && w[1] == "page") {
    scan_pages_.Add(w[2]);
    return {0, ""};
  }
  if (w.size() == 2 && w[1] == "clear") {
    scan_pages_.Clear();
    return {0, ""};
  }
  return {-1, "scan page FILE | scan clear"};
}

}  // namespace lumaro::device::sim
