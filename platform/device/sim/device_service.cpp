// The printer's service object: a level written to it runs for the scripted
// time, then the device writes 0 back and reports it, as a cleaning or an
// alignment of the pens ends.
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {

void Device::ServiceAfterSet(const Oid& oid) {
  if (oid != *ParseOid(kServiceOid)) return;
  std::uint32_t level = objects_.Number(kServiceOid);
  if (level == 0) {
    service_due_.reset();
    return;
  }
  service_due_ = Now() + service_ms_;
  transcript_.Add("service level=" + std::to_string(level) + " ms=" + std::to_string(service_ms_));
}

void Device::ServiceTick(std::uint64_t now) {
  if (!service_due_ || *service_due_ > now) return;
  service_due_.reset();
  objects_.SetNumber(kServiceOid, 0);
  transcript_.Add("service done");
  Changed(*ParseOid(kServiceOid), 0);
  SaveState();
}

}  // namespace lumaro::device::sim
