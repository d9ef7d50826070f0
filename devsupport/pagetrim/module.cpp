// pagetrim's export table for the module loader: the entry points by name.
#include "devsupport/pagetrim/pagetrim.h"
#include "platform/kernel/module_definition.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"icdGetFuncPtrs", 0, LUMARO_EXPORT_ADDRESS(icdGetFuncPtrs)},
    {"icdInit", 0, LUMARO_EXPORT_ADDRESS(icdInit)},
    {"icdCleanUp", 0, LUMARO_EXPORT_ADDRESS(icdCleanUp)},
    {"icdSendYRow", 0, LUMARO_EXPORT_ADDRESS(icdSendYRow)},
    {"icdPostProcess", 0, LUMARO_EXPORT_ADDRESS(icdPostProcess)},
    {"icdStartNextPage", 0, LUMARO_EXPORT_ADDRESS(icdStartNextPage)},
};

}  // namespace

LUMARO_DEFINE_MODULE(pagetrim, "pagetrim.dll", nullptr, kExports)
