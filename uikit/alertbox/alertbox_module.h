// alertbox's module: its own handle, the module its resources come from
// (the companion of the product INI key "ErrorMsg", else alertbox itself),
// and the resource scope every export runs in.
#pragma once

#include "platform/framework/resource_scope.h"
#include "platform/windows.h"

namespace alertbox {

HMODULE OwnModule();
HMODULE ResourceModule();

// The resource module of `own`'s "ErrorMsg" key: its companion module,
// loaded for the life of the process; `own` when there is none.
HMODULE LoadErrorMsgModule(HMODULE own);

// While it lives, the framework's resource module is alertbox's (or the one
// given), so templates, strings and pictures come from there first; the
// caller's is restored afterwards.
class ResourceScope : public CResourceScope {
 public:
  explicit ResourceScope(HMODULE module = ResourceModule()) : CResourceScope(module) {}
};

// The gauge's window class, registered with alertbox's module.
void RegisterGaugeClass(HMODULE module);
void UnregisterGaugeClass(HMODULE module);

}  // namespace alertbox
