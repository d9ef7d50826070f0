// The kernel module's export table: the functions the suite finds by name in
// "KERNEL32.DLL" rather than calling them directly, because the system it runs
// on may lack them.
#include "platform/kernel/kernel32_module.h"

#include <cstring>

#include "platform/kernel/os_version.h"
#include "platform/kernel/toolhelp.h"

namespace lumaro {
namespace {

const ModuleExport kExports[] = {
    {"CreateToolhelp32Snapshot", 0, LUMARO_EXPORT_ADDRESS(CreateToolhelp32Snapshot)},
    {"Process32First", 0, LUMARO_EXPORT_ADDRESS(Process32First)},
    {"Process32Next", 0, LUMARO_EXPORT_ADDRESS(Process32Next)},
    {"Thread32First", 0, LUMARO_EXPORT_ADDRESS(Thread32First)},
    {"Thread32Next", 0, LUMARO_EXPORT_ADDRESS(Thread32Next)},
    {"Module32First", 0, LUMARO_EXPORT_ADDRESS(Module32First)},
    {"Module32Next", 0, LUMARO_EXPORT_ADDRESS(Module32Next)},
};

bool IsToolhelpExport(const char* name) {
  for (const ModuleExport& e : kExports)
    if (std::strcmp(e.name, name) == 0) return true;
  return false;
}

// Windows 9x had Toolhelp from the start; the NT family gained it with 5.0.
bool SystemHasToolhelp() {
  const DWORD version = GetVersion();
  const bool nine_x = (version & 0x80000000u) != 0;
  return nine_x || (version & 0xFF) >= 5;
}

}  // namespace

bool SystemOffersExport(const ModuleDefinition& module, const ModuleExport& entry) {
  if (module.exports != kExports || !entry.name || !IsToolhelpExport(entry.name)) return true;
  return SystemHasToolhelp();
}

}  // namespace lumaro

LUMARO_DEFINE_MODULE(kernel32, "KERNEL32.DLL", nullptr, lumaro::kExports)
