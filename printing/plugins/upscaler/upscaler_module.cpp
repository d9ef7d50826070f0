// upscaler's export table for the module loader.
#include "platform/kernel/module_definition.h"
#include "printing/plugins/upscaler/upscaler.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"DoResSyn", 1, LUMARO_EXPORT_ADDRESS(DoResSyn)},
};

}  // namespace

LUMARO_DEFINE_MODULE(upscaler, "upscaler.dll", nullptr, kExports)
