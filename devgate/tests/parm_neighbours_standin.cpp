// Stand-ins for what the Parm module's list and speed-dial readers reach
// outside themselves, so the tests run them on INI fixtures alone: no device
// record, the default debug settings, and no transfer engine.
#include <cstdio>
#include <ctime>

#include "devgate/dev/dev_parameters.h"
#include "devgate/dev/dev_table.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_state.h"
#include "devgate/parm/parm_cache.h"
#include "devgate/parm/parm_transfers.h"

namespace devgate {

std::uint8_t* VdiFindDevice(LONG) { return nullptr; }
const char* DeviceCachePath(const std::uint8_t*) { return ""; }
VdiDebugSettings CurrentDebugSettings() { return VdiDebugSettings{}; }
void FollowRoot() {}
VdiError ParmClientTarget(VdiClient, ParmTarget&) { return kVdiBadClient; }
void RequestParmDownload() {}
VdiError ParmUploadSync(LONG, int, VdiClient, HGLOBAL* block) {
  if (block) *block = nullptr;
  return kVdiParmBadTransferType;
}
void StampSection(const char* file, const char* section) {
  char now[24];
  std::snprintf(now, sizeof now, "%lu", static_cast<unsigned long>(std::time(nullptr)));
  WritePrivateProfileString(section, "LastUpdate", now, file);
}

}  // namespace devgate
