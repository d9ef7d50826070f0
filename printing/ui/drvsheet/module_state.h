// The module-wide state of the driver's user interface, one copy per process:
// its instance handle (kept from process attach to detach) and the printer
// index the last property sheet started read.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/base/handles.h"

HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// Written by every sheet start; each sheet maps with its own copy.
std::uint32_t ModulePrinterIndex();
void SetModulePrinterIndex(std::uint32_t index);
