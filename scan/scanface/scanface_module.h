// scanface's module handles, the resource module its dialogs use (the
// companion of the product INI key "ScanUIInfc", else scanface itself) and
// its texts with their product macros expanded.
#pragma once

#include <string>

#include "platform/framework/resource_scope.h"
#include "platform/windows.h"

namespace scanface {

HMODULE OwnModule();
void SetOwnModule(HMODULE module);
HMODULE ResourceModule();
void SetResourceModule(HMODULE module);

// A string of the resource module with its $name$ macros expanded; "" when missing.
std::string LoadText(UINT id);

// While it lives, templates, strings and pictures come from the resource module first.
class ResourceScope : public CResourceScope {
 public:
  ResourceScope() : CResourceScope(ResourceModule()) {}
};

}  // namespace scanface
