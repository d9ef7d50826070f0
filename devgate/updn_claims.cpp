// A session's holds on the device: the type's channel and the device's one
// job, taken when the session starts its job and given back at its idle
// transition, so that a second transfer is refused before it touches the
// device's job objects and no session ends a job it did not start.
#include "devgate/dev_owners.h"
#include "devgate/updn_types.h"

namespace devgate {
namespace {

constexpr WORD kFaxReceive = 0;
constexpr WORD kReady = 1;
constexpr DWORD kEventIdle = 1, kEventNextJob = 6;

}  // namespace

VdiError UpDnClaim(UpDnSession& s) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  if (s.holdsChannel || s.holdsJob) return 0;
  const bool job = t.start != 0;
  if (VdiError r = VdiClaimChannel(s.device, t.channel, s.window, job); r < 0) return r;
  s.holdsChannel = t.channel != 0;
  s.holdsJob = job;
  s.startedJob = s.startedJob || job;
  return 0;
}

void UpDnReleaseClaims(UpDnSession& s) {
  const UpDnTypeInfo& t = UpDnType(s.type);
  if (s.holdsChannel) VdiReleaseChannel(s.device, t.channel);
  if (s.holdsJob) VdiReleaseJob(s.device, s.window);
  s.holdsChannel = s.holdsJob = false;
}

bool UpDnTakesJobEvent(const UpDnSession& s, DWORD event) {
  if (s.holdsJob || event == kEventIdle) return true;
  return s.type == kFaxReceive && event == kEventNextJob && s.state == kReady;
}

}  // namespace devgate
