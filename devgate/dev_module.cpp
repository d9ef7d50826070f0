// The Dev module's handler: the device table is filled as the library
// attaches to a process (and to each root it follows) and forgotten as it
// leaves; the periodic work refreshes the device from the cache.
#include "devgate/dev_config_sync.h"
#include "devgate/dev_table.h"
#include "devgate/frame_func_tables.h"
#include "devgate/frame_modules.h"

namespace devgate {

LONG DevModuleHandler(WORD message, ULONG_PTR argument) {
  switch (message) {
    case kMsgLoaded: VdiLoadDeviceTable(); return 0;
    case kMsgLeaving: VdiForgetDeviceTable(); return 0;
    case kMsgFuncTable: return AnswerFuncTable(kVdiModuleDev, argument);
    case kMsgPeriodicWork: return VdiRefreshCaches();
    default: return 0;
  }
}

}  // namespace devgate
