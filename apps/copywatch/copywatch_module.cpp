// copywatch's export table and entry point.
#include "apps/copywatch/copywatch.h"
#include "apps/copywatch/copywatch_section.h"
#include "platform/kernel/module_definition.h"

namespace {

BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  // The section is mapped on first use, once the process's root is known;
  // a detach clears what this process's attach recorded.
  if (reason == DLL_PROCESS_DETACH) copywatch::Section().Detach();
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"InstallSysMonHook", 0, LUMARO_EXPORT_ADDRESS(InstallSysMonHook)},
    {"UninstallSysMonHook", 0, LUMARO_EXPORT_ADDRESS(UninstallSysMonHook)},
};

}  // namespace

LUMARO_DEFINE_MODULE(copywatch, "copywatch.dll", DllMain, kExports)
