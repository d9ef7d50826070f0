// upscaleutil's export table for the module loader.
#include "platform/kernel/module_definition.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"ResSynInit", 0, LUMARO_EXPORT_ADDRESS(ResSynInit)},
    {"ResSynDeInit", 0, LUMARO_EXPORT_ADDRESS(ResSynDeInit)},
    {"ResSynThunkInit", 0, LUMARO_EXPORT_ADDRESS(ResSynThunkInit)},
    {"ResSynThunkDeInit", 0, LUMARO_EXPORT_ADDRESS(ResSynThunkDeInit)},
    {"ResSynInitRE", 0, LUMARO_EXPORT_ADDRESS(ResSynInitRE)},
    {"ResSynDeInitRE", 0, LUMARO_EXPORT_ADDRESS(ResSynDeInitRE)},
    {"DoResSynRE", 0, LUMARO_EXPORT_ADDRESS(DoResSynRE)},
    {"AllocPlanes", 0, LUMARO_EXPORT_ADDRESS(AllocPlanes)},
    {"FreeMem3", 0, LUMARO_EXPORT_ADDRESS(FreeMem3)},
    {"CheckPixelCounts", 0, LUMARO_EXPORT_ADDRESS(CheckPixelCounts)},
    {"SetReplicationArrays", 0, LUMARO_EXPORT_ADDRESS(SetReplicationArrays)},
    {"DownSampleDIB", 0, LUMARO_EXPORT_ADDRESS(DownSampleDIB)},
    {"AddPixelBorder", 0, LUMARO_EXPORT_ADDRESS(AddPixelBorder)},
};

}  // namespace

LUMARO_DEFINE_MODULE(upscaleutil, "upscaleutil.dll", nullptr, kExports)
