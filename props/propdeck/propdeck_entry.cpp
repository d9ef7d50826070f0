// The library's start and end in a process, and its export table.
#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/module_definition.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/file_pickers.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace propdeck {
namespace {

// Registers propdeck.dll from the constructor of a static object, handing over the entry function
// and the export table, and unregisters it when that object is destroyed. The entry function
// stores the module handle and runs the initialisers on process attach, and ends the global
// strings on process detach. Callers then reach the functions by the exact names in the table, as
// RunTourEntry does with GetProcAddress.
BOOL PropDeckEntry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetOwnModule(instance);
    InitQxlMfcDll(instance);
    InitGlobalStrs(instance, nullptr, nullptr);
  }
  if (reason == DLL_PROCESS_DETACH) TermGlobalStrs();
  // Thread attach and detach also end up here and do nothing. On process attach, FALSE would make
  // the load fail.
  return TRUE;
}

// Lookup goes by the text, so a plain and a decorated spelling need a row each, even for one
// address. PROP_FinishFaxScan is listed only as _PROP_FinishFaxScan@20, where 20 is the count of
// argument bytes in a stdcall name.
const lumaro::ModuleExport kExports[] = {
    // The settings sheets.
    {"PROP_SendFaxSettings", 0, LUMARO_EXPORT_ADDRESS(PROP_SendFaxSettings)},
    {"PROP_ReceiveFaxSettings", 0, LUMARO_EXPORT_ADDRESS(PROP_ReceiveFaxSettings)},
    {"PROP_LMSettings", 0, LUMARO_EXPORT_ADDRESS(PROP_LMSettings)},
    {"PROP_ScanEmailSettings", 0, LUMARO_EXPORT_ADDRESS(PROP_ScanEmailSettings)},
    {"PROP_PrintSettings", 0, LUMARO_EXPORT_ADDRESS(PROP_PrintSettings)},
    // The start commands posted to the main program.
    {"PROP_StartFax", 0, LUMARO_EXPORT_ADDRESS(PROP_StartFax)},
    {"PROP_StartCopy", 0, LUMARO_EXPORT_ADDRESS(PROP_StartCopy)},
    {"PROP_StartScan", 0, LUMARO_EXPORT_ADDRESS(PROP_StartScan)},
    {"PROP_StartEmailScan", 0, LUMARO_EXPORT_ADDRESS(PROP_StartEmailScan)},
    {"PROP_CloseAutoPrompt", 0, LUMARO_EXPORT_ADDRESS(PROP_CloseAutoPrompt)},
    {"PROP_MinimizeAutoPrompt", 0, LUMARO_EXPORT_ADDRESS(PROP_MinimizeAutoPrompt)},
    // The pop-up menus and help.
    {"PROP_DisplaySettings", 0, LUMARO_EXPORT_ADDRESS(PROP_DisplaySettings)},
    {"PROP_DisplayMoreFax", 0, LUMARO_EXPORT_ADDRESS(PROP_DisplayMoreFax)},
    {"PROP_DisplayHelp", 0, LUMARO_EXPORT_ADDRESS(PROP_DisplayHelp)},
    {"PROP_StartHelp", 0, LUMARO_EXPORT_ADDRESS(PROP_StartHelp)},
    {"PROP_DisplayOpenScanDir", 0, LUMARO_EXPORT_ADDRESS(PROP_DisplayOpenScanDir)},
    // The file pickers, under their decorated names too.
    {"PRINT_PrintDialogBox", 0, LUMARO_EXPORT_ADDRESS(PRINT_PrintDialogBox)},
    {"_PRINT_PrintDialogBox@8", 0, LUMARO_EXPORT_ADDRESS(PRINT_PrintDialogBox)},
    {"PRINT_HookProc", 0, LUMARO_EXPORT_ADDRESS(PRINT_HookProc)},
    {"SCAN_ScanOpenDialogBox", 0, LUMARO_EXPORT_ADDRESS(SCAN_ScanOpenDialogBox)},
    {"_SCAN_ScanOpenDialogBox@8", 0, LUMARO_EXPORT_ADDRESS(SCAN_ScanOpenDialogBox)},
    {"PROP_ScanOpenParentWndProc", 0, LUMARO_EXPORT_ADDRESS(PROP_ScanOpenParentWndProc)},
    {"_PROP_ScanOpenParentWndProc@16", 0, LUMARO_EXPORT_ADDRESS(PROP_ScanOpenParentWndProc)},
    // The scan for printing through the viewer and its end.
    {"PROP_StartFaxScan", 0, LUMARO_EXPORT_ADDRESS(PROP_StartFaxScan)},
    {"_PROP_FinishFaxScan@20", 0, LUMARO_EXPORT_ADDRESS(PROP_FinishFaxScan)},
    // The tours.
    {"PROP_ProductTour", 0, LUMARO_EXPORT_ADDRESS(PROP_ProductTour)},
    {"PROP_StartMediaTour", 0, LUMARO_EXPORT_ADDRESS(PROP_StartMediaTour)},
};

const lumaro::ModuleDefinition kDefinition = {"propdeck.dll", PropDeckEntry, kExports, std::size(kExports)};

// Declared after kDefinition in the same file, so the definition and its table are ready when the
// constructor runs and still there when the destructor does. Both calls must name the same
// address.
struct Registrar {
  Registrar() { lumaro::RegisterModule(&kDefinition, &kDefinition); }
  ~Registrar() { lumaro::UnregisterModule(&kDefinition); }
} registrar;

}  // namespace
}  // namespace propdeck
