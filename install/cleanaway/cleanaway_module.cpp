// The library's export table, under undecorated names.
#include "install/cleanaway/cleanaway.h"
#include "platform/kernel/module_definition.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"UninstInitialize", 0, LUMARO_EXPORT_ADDRESS(UninstInitialize)},
    {"UninstUnInitialize", 0, LUMARO_EXPORT_ADDRESS(UninstUnInitialize)},
};

}  // namespace

LUMARO_DEFINE_MODULE(cleanaway, "cleanaway.dll", nullptr, kExports)
