// propdeck's module handles: its own module and the module its dialogs,
// strings and bitmaps come from (the same unless a test or tool names one).
#pragma once

#include "platform/windows.h"

namespace propdeck {

HMODULE OwnModule();
void SetOwnModule(HMODULE module);
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);

}  // namespace propdeck
