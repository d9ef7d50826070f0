// chanio's export table, for the programs that load it by its name (the
// spooler, for the device ports).
#include "platform/device/chanio.h"
#include "platform/kernel/module_definition.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"MLCOpenChannel", 0, LUMARO_EXPORT_ADDRESS(MLCOpenChannel)},
    {"MLCWrite", 0, LUMARO_EXPORT_ADDRESS(MLCWrite)},
    {"MLCRead", 0, LUMARO_EXPORT_ADDRESS(MLCRead)},
    {"MLCCloseChannel", 0, LUMARO_EXPORT_ADDRESS(MLCCloseChannel)},
    {"MLCPollChannels", 0, LUMARO_EXPORT_ADDRESS(MLCPollChannels)},
    {"MLCGetDeviceId", 0, LUMARO_EXPORT_ADDRESS(MLCGetDeviceId)},
};

}  // namespace

LUMARO_DEFINE_MODULE(chanio, "chanio.dll", nullptr, kExports)
