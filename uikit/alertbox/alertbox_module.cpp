// alertbox's module entry and export table.
#include "uikit/alertbox/alertbox_module.h"

#include "foundation/modelbase/modelbase.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/module_definition.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace alertbox {
namespace {

struct ModuleHandles {
  HMODULE own;
  HMODULE resources;
};

// Set once at attach; function-local, since a module linked at start-up is
// attached before its other static objects are made.
ModuleHandles& Handles() {
  static ModuleHandles handles{};
  return handles;
}

AFX_EXTENSION_MODULE& ResourceLink() {
  static AFX_EXTENSION_MODULE link{};
  return link;
}

BOOL AlertboxMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    Handles().own = instance;
    Handles().resources = LoadErrorMsgModule(instance);
    InitQxlMfcDll(Handles().resources);
    // alertbox's resources stay on the framework's search chain, after the
    // caller's, as an extension library's do; they live as long as the process.
    AfxInitExtensionModule(ResourceLink(), Handles().resources);
    new CDynLinkLibrary(ResourceLink());
    RegisterGaugeClass(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterGaugeClass(instance);
  }
  return TRUE;
}

}  // namespace

HMODULE OwnModule() { return Handles().own; }
HMODULE ResourceModule() { return Handles().resources ? Handles().resources : Handles().own; }

}  // namespace alertbox

namespace {

const lumaro::ModuleExport kExports[] = {
    {"VorneMessageBox", 0, LUMARO_EXPORT_ADDRESS(VorneMessageBox)},
    {"VorneMessageBoxEx", 0, LUMARO_EXPORT_ADDRESS(VorneMessageBoxEx)},
    {"VorneMessageBoxIndirect", 0, LUMARO_EXPORT_ADDRESS(VorneMessageBoxIndirect)},
    {"VorneMessageBoxIndirectEx", 0, LUMARO_EXPORT_ADDRESS(VorneMessageBoxIndirectEx)},
    {"VorneStatusDialog", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialog)},
    {"VorneStatusDialogEx", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogEx)},
    {"VorneStatusDialogIndirect", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogIndirect)},
    {"VorneStatusDialogIndirectEx", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogIndirectEx)},
    {"VorneStatusDialogResetContent", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogResetContent)},
    {"VorneStatusDialogAddString", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogAddString)},
    {"VorneStatusDialogSetProgressMeter", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogSetProgressMeter)},
    {"VorneStatusDialogIncrementProgressMeter", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogIncrementProgressMeter)},
    {"VorneStatusDialogSetMessage", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogSetMessage)},
    {"VorneStatusDialogEnableButtons", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogEnableButtons)},
    {"VorneStatusDialogDestroy", 0, LUMARO_EXPORT_ADDRESS(VorneStatusDialogDestroy)},
    {"GaugeWndProc", 0, LUMARO_EXPORT_ADDRESS(GaugeWndProc)},
    {"DidYouKnowDialog", 0, LUMARO_EXPORT_ADDRESS(DidYouKnowDialog)},
    {"DidYouKnowDialogEx", 0, LUMARO_EXPORT_ADDRESS(DidYouKnowDialogEx)},
};

}  // namespace

LUMARO_DEFINE_MODULE(alertbox, "alertbox.dll", alertbox::AlertboxMain, kExports)
