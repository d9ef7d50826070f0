// sheetres: the driver sheet's resource module. It holds no code; its
// texts, pictures and dialog templates are in its resource file.
#include "platform/kernel/module_definition.h"

namespace {

// A module must list something to be loaded by name; it exports nothing.
const lumaro::ModuleExport kExports[] = {{nullptr, 0, nullptr}};

}  // namespace

LUMARO_DEFINE_MODULE(sheetres, "sheetres.dll", nullptr, kExports)
