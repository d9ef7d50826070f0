// The Parm module's parameter exports and whole-list uploads, and the
// setter the "BusyRedial" rule writes parameter 90 through.
#include "devgate/dev/dev_parameters.h"
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_cache.h"
#include "devgate/parm/parm_transfers.h"
#include "devgate/pml/pml_rules.h"

namespace devgate {
namespace {

VdiError SetFromRule(VdiClient client, int parameter, LONG value) { return vdiParmSetInt(client, parameter, value); }

// Installed once the library is loaded: the rule runs in any of its processes.
const bool kSetterInstalled = (SetPmlParameterSetter(SetFromRule), true);

VdiError UploadInto(VdiClient client, int type, ParmListHolder* holder) {
  FollowRoot();
  if (!holder) return 0;
  holder->last_update = 0;
  holder->block = nullptr;
  return ParmClientUploadSync(client, type, &holder->block);
}

}  // namespace
}  // namespace devgate

extern "C" {

VdiError vdiParmGetInt(VdiClient client, int number, WORD* value) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  if (number < 0 || number >= kParameterCount) return kVdiBadParameterNumber;
  return VdiReadParameter(target.device, number, value, client);
}

VdiError vdiParmSetInt(VdiClient client, int number, DWORD value) {
  using namespace devgate;
  FollowRoot();
  ParmTarget target;
  if (VdiError rc = ParmClientTarget(client, target)) return rc;
  if (number < 0 || number >= kParameterCount) return kVdiBadParameterNumber;
  return VdiWriteParameter(target.device, number, static_cast<WORD>(value), client);
}

VdiError vdiParmGetAllCfg(VdiClient client, ParmListHolder* holder) {
  return devgate::UploadInto(client, devgate::kXferCfgGet, holder);
}
VdiError vdiParmGetAllSD(VdiClient client, ParmListHolder* holder) {
  return devgate::UploadInto(client, devgate::kXferSpeedDialGet, holder);
}
VdiError vdiParmGetAllCounters(VdiClient client, ParmListHolder* holder) {
  return devgate::UploadInto(client, devgate::kXferCounters, holder);
}

}  // extern "C"
