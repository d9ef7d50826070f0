// The dialogs' module and macro expansion of machine_dialogs.h.
#include "fax/control/faxflow/machines/machine_dialogs.h"

namespace faxflow {
namespace {

// The product's macro table and the expansion flags of the suite's fax texts.
constexpr UINT kProductMacroTable = 0x3220;
constexpr WORD kMacroFlags = 0x3C00;

using ExpandProc = int (*)(HWND, HMODULE, UINT, UINT, WORD);

// Per process, as long as it runs.
HMODULE resource_module;

ExpandProc Expander() {
  HMODULE widgets = GetModuleHandle("widgetlib.dll");
  if (!widgets) widgets = LoadLibrary("widgetlib.dll");
  return widgets ? reinterpret_cast<ExpandProc>(GetProcAddress(widgets, "ExpandWindowTextMacros")) : nullptr;
}

}  // namespace

void SetMachinesResourceModule(HMODULE module) { resource_module = module; }
HMODULE MachinesResourceModule() { return resource_module; }

void ExpandDialogMacros(HWND dialog) {
  static const ExpandProc expand = Expander();
  // The macro values come from the templates' module, the program's when none is set.
  HMODULE module = resource_module ? resource_module : GetModuleHandle(nullptr);
  if (expand) expand(dialog, module, 0, kProductMacroTable, kMacroFlags);
}

}  // namespace faxflow
