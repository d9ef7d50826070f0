// dialcard's module: its own handle and the module its resources come from.
#pragma once

#include "platform/windows.h"

namespace dialcard {

HMODULE OwnModule();
// The product module of key "PhoneBook" while the library runs, else dialcard.
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);
void SetOwnModule(HMODULE module);

}  // namespace dialcard
