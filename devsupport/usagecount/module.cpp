// usagecount's export table for the module loader.
#include "devsupport/usagecount/usagecount.h"
#include "platform/kernel/module_definition.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"ReadSRAMData", 0, LUMARO_EXPORT_ADDRESS(ReadSRAMData)},
    {"WriteSRAMData", 0, LUMARO_EXPORT_ADDRESS(WriteSRAMData)},
    {"UpdateSwCounters", 0, LUMARO_EXPORT_ADDRESS(UpdateSwCounters)},
    {"ResetPCCounters", 0, LUMARO_EXPORT_ADDRESS(ResetPCCounters)},
    {"CalculateSRAMCheckSum", 0, LUMARO_EXPORT_ADDRESS(CalculateSRAMCheckSum)},
};

}  // namespace

LUMARO_DEFINE_MODULE(usagecount, "usagecount.dll", nullptr, kExports)
