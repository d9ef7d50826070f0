// widgetlib's module: its entry point, its exports and InitQxlMfcDll.
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"
#include "uikit/widgetlib/record_fields.h"
#include "uikit/widgetlib/help_links.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace {

AFX_EXTENSION_MODULE& ExtensionModule() {
  static AFX_EXTENSION_MODULE module{};
  return module;
}

CDynLinkLibrary*& CallerLink() {
  static CDynLinkLibrary* link = nullptr;
  return link;
}

BOOL WidgetlibMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    widgetlib::SetOwnModule(instance);
    SetModelBaseOwner(instance);
    InitGlobalStrs(instance, nullptr, nullptr);
    return AfxInitExtensionModule(ExtensionModule(), instance);
  }
  if (reason == DLL_PROCESS_DETACH) TermGlobalStrs();
  return TRUE;
}

}  // namespace

extern "C" void InitQxlMfcDll(HMODULE module) {
  if (!CallerLink()) CallerLink() = new CDynLinkLibrary(ExtensionModule());
  widgetlib::SetStringModule(module);
  SetModelBaseOwner(module);
}

namespace {
const lumaro::ModuleExport kExports[] = {
    {"InitQxlMfcDll", 0, LUMARO_EXPORT_ADDRESS(InitQxlMfcDll)},
    // Bound by name by libraries that may not link this one (faxflow).
    {"ExpandWindowTextMacros", 0, LUMARO_EXPORT_ADDRESS(ExpandWindowTextMacros)},
};
}  // namespace

LUMARO_DEFINE_MODULE(widgetlib, "widgetlib.dll", WidgetlibMain, kExports)
