// A module another module needs (linked to it, so the dynamic linker loads it
// first), for the module loader's tests: "ktestdep.dll". Its entry writes
// the name its instance gives to "ktestdep.ini".
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

int attach_count = 0;

BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    ++attach_count;
    char path[MAX_PATH];
    GetModuleFileName(instance, path, sizeof path);
    WritePrivateProfileString("log", "attached", path, "ktestdep.ini");
  }
  return TRUE;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int KernelTestNeededAttachCount() { return attach_count; }

namespace {
int AttachCount() { return attach_count; }
const lumaro::ModuleExport kExports[] = {{"AttachCount", 1, LUMARO_EXPORT_ADDRESS(AttachCount)}};
}  // namespace

LUMARO_DEFINE_MODULE(ktestdep, "ktestdep.dll", Entry, kExports)
