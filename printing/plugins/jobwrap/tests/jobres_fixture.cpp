// A stand-in for the raw-resource library jobres: a module with no code of
// interest, whose resources the tests write into its resource file.
#include "platform/kernel/module_definition.h"

namespace {
int ResourceLibraryVersion() { return 1; }
const lumaro::ModuleExport kExports[] = {{"ResourceLibraryVersion", 1, LUMARO_EXPORT_ADDRESS(ResourceLibraryVersion)}};
}  // namespace

LUMARO_DEFINE_MODULE(jobres, "jobres.DLL", nullptr, kExports)
