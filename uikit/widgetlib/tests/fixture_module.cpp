// The module that carries the bitmap fixtures, loaded as "wlfixtures.dll".
#include "platform/kernel/module_definition.h"

namespace {

int FixtureVersion() { return 1; }

const lumaro::ModuleExport kExports[] = {{"FixtureVersion", 1, LUMARO_EXPORT_ADDRESS(FixtureVersion)}};

}  // namespace

LUMARO_DEFINE_MODULE(wlfixtures, "wlfixtures.dll", nullptr, kExports)
