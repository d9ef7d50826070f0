// A resource module with East Asian alert texts, for the code page tests.
#include "platform/kernel/module_definition.h"

namespace {
const lumaro::ModuleExport kExports[] = {{nullptr, 0, nullptr}};
}  // namespace

LUMARO_DEFINE_MODULE(cjkres, "alertres.dll", nullptr, kExports)
