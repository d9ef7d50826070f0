// The library's start and end in a process. The entry points that open the
// sheets join its export table when they are built.
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace propdeck {
namespace {

BOOL PropDeckEntry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetOwnModule(instance);
    InitQxlMfcDll(instance);
    InitGlobalStrs(instance, nullptr, nullptr);
  }
  if (reason == DLL_PROCESS_DETACH) TermGlobalStrs();
  return TRUE;
}

// No exports yet: the sheets' entry points fill this table.
const lumaro::ModuleDefinition kDefinition = {"propdeck.dll", PropDeckEntry, nullptr, 0};

struct Registrar {
  Registrar() { lumaro::RegisterModule(&kDefinition, &kDefinition); }
  ~Registrar() { lumaro::UnregisterModule(&kDefinition); }
} registrar;

}  // namespace
}  // namespace propdeck
