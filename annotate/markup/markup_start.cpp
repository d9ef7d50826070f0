// markup's start and end in a process.
#include "annotate/markup/markup_module.h"

#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/res_module.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace markup {
namespace {

struct ModuleHandles {
  HMODULE own;
  HMODULE resources;
  HINSTANCE previous;  // the framework's resource module before start-up
};

// Function-local: a module linked at start-up is attached before its other
// static objects are made.
ModuleHandles& Handles() {
  static ModuleHandles handles{};
  return handles;
}

// The process has one application object, the caller's; markup makes none,
// and the framework's own instance initialisation does nothing more.
BOOL FrameworkInitInstance() { return TRUE; }

void SetResModuleStep(HMODULE module) { suitecommon::SetResModule(module); }
void InitIntlStep(HMODULE module, UINT base) { suitecommon::InitIntlDateTime(module, base); }
int FreeProdModuleStep(HMODULE module, LPCSTR key, HMODULE default_module) {
  return suitecommon::FreeProdModule(module, key, default_module);
}

}  // namespace

const StartSteps& LibrarySteps() {
  static const StartSteps steps{AfxGetResourceHandle, AfxSetResourceHandle, LoadProdModule, InitQxlMfcDll,
                                SetResModuleStep,     InitIntlStep,         InitGlobalStrs,  FrameworkInitInstance,
                                FreeProdModuleStep};
  return steps;
}

HMODULE OwnModule() { return Handles().own; }
HMODULE ResourceModule() { return Handles().resources ? Handles().resources : Handles().own; }

BOOL StartLibrary(HINSTANCE own, const StartSteps& steps) {
  ModuleHandles& h = Handles();
  h.own = own;
  h.previous = steps.get_resource_handle();
  // A language module under "Annotations" replaces markup's own dialogs and strings.
  h.resources = steps.load_prod_module(own, "Annotations", 0);
  steps.set_resource_handle(h.resources);
  steps.init_qxl_mfc_dll(h.resources);
  steps.set_res_module(h.resources);
  steps.init_intl_date_time(h.resources, kIntlNamesBase);
  steps.init_global_strs(own, nullptr, nullptr);
  BOOL started = steps.init_instance();
  // The process shares one module state: the caller's resource module is its
  // own again once start-up is done; exports switch to markup's in their scope.
  steps.set_resource_handle(h.previous);
  return started;
}

void EndLibrary(const StartSteps& steps) {
  ModuleHandles& h = Handles();
  steps.free_prod_module(h.resources, "Annotations", h.own);
  // Only markup's own module is taken back; a module the caller set since is the caller's.
  if (steps.get_resource_handle() == h.resources) steps.set_resource_handle(h.previous);
  h.resources = nullptr;
}

}  // namespace markup
