// The library's entry point and export table.
#include "fax/control/faxflow/faxflow.h"
#include "fax/control/faxflow/faxflow_module.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "platform/kernel/module_definition.h"

namespace faxflow {
namespace {

// Set at attach; constant-initialised, as the loader may attach the module
// before dynamic initialisers run.
constinit HINSTANCE module_instance{};

BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module_instance = instance;
    // The machines' dialogs are this library's.
    SetMachinesResourceModule(instance);
  }
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"QXFCScheduleADFFax", 0, LUMARO_EXPORT_ADDRESS(QXFCScheduleADFFax)},
    {"QXFCScheduleQuickNoteFax", 0, LUMARO_EXPORT_ADDRESS(QXFCScheduleQuickNoteFax)},
    {"QXFCStartFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCStartFaxSchedule)},
    {"QXFCFinishFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCFinishFaxSchedule)},
    {"QXFCFaxPreviewDone", 0, LUMARO_EXPORT_ADDRESS(QXFCFaxPreviewDone)},
    {"QXFCFaxADFScanDone", 0, LUMARO_EXPORT_ADDRESS(QXFCFaxADFScanDone)},
};

}  // namespace

HINSTANCE FaxflowInstance() { return module_instance; }

}  // namespace faxflow

LUMARO_DEFINE_MODULE(faxflow, "faxflow.dll", faxflow::Entry, faxflow::kExports)
