// jobres: the toolbox's resource module. It holds no code; its texts and
// dialog templates are in its resource file.
#include "platform/kernel/module_definition.h"

namespace {

// A module must list something to be loaded by name; it exports nothing.
const lumaro::ModuleExport kExports[] = {{nullptr, 0, nullptr}};

}  // namespace

LUMARO_DEFINE_MODULE(jobres, "jobres.DLL", nullptr, kExports)
