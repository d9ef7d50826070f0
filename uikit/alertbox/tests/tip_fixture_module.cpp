// A caller's module with a tip picture, loaded as "abtips.dll".
#include "platform/kernel/module_definition.h"

namespace {

int TipFixtureVersion() { return 1; }

const lumaro::ModuleExport kExports[] = {{"TipFixtureVersion", 1, LUMARO_EXPORT_ADDRESS(TipFixtureVersion)}};

}  // namespace

LUMARO_DEFINE_MODULE(abtips, "abtips.dll", nullptr, kExports)
