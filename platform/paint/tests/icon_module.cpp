// The module that carries the icon fixtures, loaded as "painticons.dll".
#include "platform/kernel/module_definition.h"

namespace {

int IconFixtureVersion() { return 1; }

const lumaro::ModuleExport kExports[] = {{"IconFixtureVersion", 1, LUMARO_EXPORT_ADDRESS(IconFixtureVersion)}};

}  // namespace

LUMARO_DEFINE_MODULE(painticons, "painticons.dll", nullptr, kExports)
