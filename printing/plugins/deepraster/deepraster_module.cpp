// deepraster's export table for the module loader.
#include "platform/kernel/module_definition.h"
#include "printing/plugins/deepraster/deepraster.h"

namespace {

// Numbered 1 to 7 without repeats, where tonemill's table has 0 throughout. RPGetCapabilities
// hands out the addresses of the other six, so an entry added here does not reach the capabilities
// table by itself.
const lumaro::ModuleExport kExports[] = {
    {"RPGetCapabilities", 1, LUMARO_EXPORT_ADDRESS(RPGetCapabilities)},
    {"RPRealizeBrush", 2, LUMARO_EXPORT_ADDRESS(RPRealizeBrush)},
    {"RPPixel", 3, LUMARO_EXPORT_ADDRESS(RPPixel)},
    {"RPDrawLine", 4, LUMARO_EXPORT_ADDRESS(RPDrawLine)},
    {"RPFillScanRows", 5, LUMARO_EXPORT_ADDRESS(RPFillScanRows)},
    {"RPBitBlt", 6, LUMARO_EXPORT_ADDRESS(RPBitBlt)},
    {"RPStretchDIBits", 7, LUMARO_EXPORT_ADDRESS(RPStretchDIBits)},
};

}  // namespace

LUMARO_DEFINE_MODULE(deepraster, "deepraster.dll", nullptr, kExports)
