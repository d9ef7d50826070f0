// The system's kernel module "KERNEL32.DLL" as programs find it by name
// (GetModuleHandle("KERNEL32") and GetProcAddress), internal to platform:
// its export table lists the functions a program looks up at run time, and
// some of them exist only on some versions of the system.
#pragma once

#include "platform/kernel/module_definition.h"

namespace lumaro {

// Whether the system as it reports itself offers `entry` of `module`: the
// Toolhelp functions of the kernel module are there on Windows 9x and on
// NT 5.0 and later, not on NT 4.0; every other export always is.
bool SystemOffersExport(const ModuleDefinition& module, const ModuleExport& entry);

}  // namespace lumaro
