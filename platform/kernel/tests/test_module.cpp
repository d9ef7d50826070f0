// A module for the module loader's tests, loaded as "ktestmod.dll".
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

int attach_count = 0;  // constant-initialised: safe before any constructor

// Attach leaves the path found from `instance`, detach a plain "1". Both go to a file, so a test
// can still read them once the module is unloaded.
BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    ++attach_count;
    char path[MAX_PATH];
    GetModuleFileName(instance, path, sizeof path);
    WritePrivateProfileString("log", "attached", path, "ktestmod.ini");
  } else if (reason == DLL_PROCESS_DETACH) {
    WritePrivateProfileString("log", "detached", "1", "ktestmod.ini");
  }
  return TRUE;
}

int Add(int a, int b) { return a + b; }
int Multiply(int a, int b) { return a * b; }
int AttachCount() { return attach_count; }

// Add stands here under two names, so both lead to one function. Multiply has a null name and can
// be asked for only by its number, 7.
const lumaro::ModuleExport kExports[] = {
    {"Add", 1, LUMARO_EXPORT_ADDRESS(Add)},
    {"_Add@8", 0, LUMARO_EXPORT_ADDRESS(Add)},
    {nullptr, 7, LUMARO_EXPORT_ADDRESS(Multiply)},
    {"AttachCount", 2, LUMARO_EXPORT_ADDRESS(AttachCount)},
};

}  // namespace

LUMARO_DEFINE_MODULE(ktestmod, "ktestmod.dll", Entry, kExports)
