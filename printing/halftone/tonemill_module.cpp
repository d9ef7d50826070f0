// tonemill's export table for the module loader: the functions by name.
#include "platform/kernel/module_definition.h"
#include "printing/halftone/tonemill.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"HTOpenDither", 0, LUMARO_EXPORT_ADDRESS(HTOpenDither)},
    {"HTDitherRow", 0, LUMARO_EXPORT_ADDRESS(HTDitherRow)},
    {"HTCloseDither", 0, LUMARO_EXPORT_ADDRESS(HTCloseDither)},
};

}  // namespace

LUMARO_DEFINE_MODULE(tonemill, "tonemill.dll", nullptr, kExports)
