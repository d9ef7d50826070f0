// tuneres: the configuration tool's resource module. It holds no code; its
// dialog templates, texts, bitmap and icon are in its resource file.
#include "platform/kernel/module_definition.h"

namespace {

// A module must list something to be loaded by name; it exports nothing.
const lumaro::ModuleExport kExports[] = {{nullptr, 0, nullptr}};

}  // namespace

LUMARO_DEFINE_MODULE(tuneres, "tuneres.dll", nullptr, kExports)
