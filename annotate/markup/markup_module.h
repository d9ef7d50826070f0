// markup's module: its own handle, the module its dialogs and strings come
// from (the companion of the product INI key "Annotations", else markup
// itself), its start and end in a process, and the resource scope of every
// export that shows a dialog, loads a resource or draws.
#pragma once

#include "platform/framework/resource_scope.h"
#include "platform/windows.h"

namespace markup {

HMODULE OwnModule();
HMODULE ResourceModule();

// The steps of the start and end, one function each, so a test can record
// their order.
struct StartSteps {
  HINSTANCE (*get_resource_handle)();
  void (*set_resource_handle)(HINSTANCE module);
  HMODULE (*load_prod_module)(HMODULE module, LPCSTR key, DWORD unused);
  void (*init_qxl_mfc_dll)(HMODULE module);
  void (*set_res_module)(HMODULE module);
  void (*init_intl_date_time)(HMODULE module, UINT base);
  SHORT (*init_global_strs)(HMODULE module, LPCSTR file, LPCSTR section);
  BOOL (*init_instance)();
  int (*free_prod_module)(HMODULE module, LPCSTR key, HMODULE default_module);
};
const StartSteps& LibrarySteps();

// The first string of the day and month names in markup's string table.
inline constexpr UINT kIntlNamesBase = 12784;

BOOL StartLibrary(HINSTANCE own, const StartSteps& steps);
void EndLibrary(const StartSteps& steps);

// While it lives, the framework's resource module is markup's (or the one
// given), as the library's own module state would be; the caller's is
// restored afterwards.
class ResourceScope : public CResourceScope {
 public:
  explicit ResourceScope(HMODULE module = ResourceModule()) : CResourceScope(module) {}
};

}  // namespace markup
