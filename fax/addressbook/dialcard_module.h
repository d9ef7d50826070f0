// dialcard's module: its own handle and the module its resources come from.
#pragma once

#include "platform/framework/resource_scope.h"
#include "platform/windows.h"

namespace dialcard {

HMODULE OwnModule();
// The product module of key "PhoneBook" while the library runs, else dialcard.
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);
void SetOwnModule(HMODULE module);

// Each export runs with the framework's resource module set to the library's
// (the process shares one module state); the caller's comes back on return.
class ResourceScope : public CResourceScope {
 public:
  ResourceScope() : CResourceScope(ResourceModule()) {}
};

}  // namespace dialcard
