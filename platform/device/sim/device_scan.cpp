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
  return active_job_.kind && active_job_.kind->channel == kScanChannel &&
         (scan_pages_.count() > 0 || active_job_.fed_pages > 0);
}

int Device::JobPages() const {
  if (UsesFaxPages()) return FaxJobPages();
  if (!UsesScanPages()) return job_script_.pages;
  return scan_pages_.feeder() ? active_job_.fed_pages + scan_pages_.count() : scan_pages_.count();
}

// With the feeder, bit 0x10 is set exactly while the feeder is empty; the
// PC's traps on the object hear each change.
void Device::ShowFeederState() {
  if (!scan_pages_.feeder()) return;
  std::uint32_t value = scan_pages_.count() == 0 ? kLastPageBit : 0;
  if (objects_.Number(kMoreScanPagesOid) == value) return;
  objects_.SetNumber(kMoreScanPagesOid, value);
  Changed(*ParseOid(kMoreScanPagesOid), 0);
}

Bytes Device::ScanPageStream(Session& s) {
  std::string error;
  if (scan_pages_.feeder()) {
    Bytes stream = scan_pages_.Packets(1, objects_, s.size, error);
    if (stream.empty()) transcript_.Add("scan page " + std::to_string(active_job_.page) + " " + error);
    scan_pages_.TakeFirst();
    ++active_job_.fed_pages;
    ShowFeederState();
    return stream;
  }
  Bytes stream = scan_pages_.Packets(active_job_.page, objects_, s.size, error);
  if (stream.empty()) transcript_.Add("scan page " + std::to_string(active_job_.page) + " " + error);
  objects_.SetNumber(kMoreScanPagesOid, active_job_.page >= scan_pages_.count() ? kLastPageBit : 0);
  return stream;
}

ControlResult Device::RunScan(const std::vector<std::string>& w) {
  if (w.size() == 3 && w[1] == "page") {
    scan_pages_.Add(w[2]);
    ShowFeederState();
    return {0, ""};
  }
  if (w.size() == 2 && w[1] == "clear") {
    scan_pages_.Clear();
    ShowFeederState();
    return {0, ""};
  }
  if (w.size() == 3 && w[1] == "feeder" && (w[2] == "on" || w[2] == "off")) {
    scan_pages_.SetFeeder(w[2] == "on");
    ShowFeederState();
    return {0, ""};
  }
  return {-1, "scan page FILE | scan clear | scan feeder on|off"};
}

}  // namespace lumaro::device::sim
