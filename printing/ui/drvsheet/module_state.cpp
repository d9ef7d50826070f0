// The module instance and the module-wide printer index: constant-initialised,
// so the loader's attach may set them before any other static runs.
#include "printing/ui/drvsheet/module_state.h"

namespace {
std::atomic<std::uint32_t> moduleInstance{0};
std::atomic<std::uint32_t> printerIndex{0};
}  // namespace

HINSTANCE ModuleInstance() { return HINSTANCE::FromValue(moduleInstance.load()); }
void SetModuleInstance(HINSTANCE instance) { moduleInstance.store(instance.Value()); }

std::uint32_t ModulePrinterIndex() { return printerIndex.load(); }
void SetModulePrinterIndex(std::uint32_t index) { printerIndex.store(index); }
