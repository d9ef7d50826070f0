// keyhook's export table and entry point.
#include "apps/keyhook/keyhook.h"
#include "apps/keyhook/keyhook_section.h"
#include "platform/kernel/module_definition.h"

namespace {

BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  // The section is mapped on first use, once the process's root is known;
  // a detach clears what this process's attach recorded.
  if (reason == DLL_PROCESS_DETACH) keyhook::Section().Detach();
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"InstallPasteHook", 0, LUMARO_EXPORT_ADDRESS(InstallPasteHook)},
    {"InstallEscHook", 0, LUMARO_EXPORT_ADDRESS(InstallEscHook)},
    {"UninstallPasteHook", 0, LUMARO_EXPORT_ADDRESS(UninstallPasteHook)},
    {"UninstallEscHook", 0, LUMARO_EXPORT_ADDRESS(UninstallEscHook)},
};

}  // namespace

LUMARO_DEFINE_MODULE(keyhook, "keyhook.dll", DllMain, kExports)
