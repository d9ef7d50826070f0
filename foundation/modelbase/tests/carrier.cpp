// A library that carries its own copy of modelbase (built twice, as
// carriera.dll and carrierb.dll, each with string tables of its own).
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"

namespace {

SHORT Init(LPCSTR file) { return InitGlobalStrs(nullptr, file, nullptr); }
LPCSTR Global(LPCSTR name) { return IsGlobalStr(name); }
LPCSTR ResString(UINT id) { return GetResStringEx(GetModelBaseOwner(), id, 12832, 0, kDialogTextFlags); }
DWORD Owner() { return GetModelBaseOwner().Value(); }

const lumaro::ModuleExport kExports[] = {
    {"Init", 1, LUMARO_EXPORT_ADDRESS(Init)},
    {"Global", 2, LUMARO_EXPORT_ADDRESS(Global)},
    {"ResString", 3, LUMARO_EXPORT_ADDRESS(ResString)},
    {"Owner", 4, LUMARO_EXPORT_ADDRESS(Owner)},
};

}  // namespace

LUMARO_DEFINE_MODULE(CARRIER_ID, CARRIER_NAME, nullptr, kExports)
