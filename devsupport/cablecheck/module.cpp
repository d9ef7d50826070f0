// cablecheck's module entry and export table.
#include "devsupport/cablecheck/cablecheck.h"
#include "devsupport/cablecheck/resources.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"

namespace {

BOOL CablecheckMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The framework's resource handle is the process's one, so it is set
    // only while the library's own dialog runs (cable_test_exports.cpp).
    cablecheck::LoadResourceModule(instance);
    InitGlobalStrs(instance, nullptr, nullptr);
  }
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"CableTest", 0, LUMARO_EXPORT_ADDRESS(CableTest)},
    {"InstallerCableTest", 0, LUMARO_EXPORT_ADDRESS(InstallerCableTest)},
    {"CBTGetDeviceID", 0, LUMARO_EXPORT_ADDRESS(CBTGetDeviceID)},
};

}  // namespace

LUMARO_DEFINE_MODULE(cablecheck, "cablecheck.dll", CablecheckMain, kExports)
