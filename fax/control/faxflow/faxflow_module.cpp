// The library's entry point and export table.
#include "fax/control/faxflow/faxflow.h"
#include "fax/control/faxflow/faxflow_module.h"
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/kernel/module_definition.h"

namespace faxflow {
namespace {

// Sets the library up when it is loaded and takes it down when it is unloaded. On attach, Entry
// chooses the module that dialogs and texts come from and passes it to the machine dialogs and the
// global strings; on detach it releases them in turn. FaxflowInstance hands the same choice to the
// rest of the library, and the table at the end binds exported names to functions.
constexpr char kResourceKey[] = "FaxCtrl";

// Set at attach; constant-initialised, as the loader may attach the module
// before dynamic initialisers run.
constinit HINSTANCE module_instance{};
// Holds either a module got from LoadProdModule, which must be given back, or the library's own
// handle, which must not. Comparing it with module_instance tells which.
constinit HMODULE resource_module{};

// Thread notifications match neither branch and do nothing. Attach reports success even when the
// product's module is not found.
BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module_instance = instance;
    // The dialogs and texts come from the product's module of the key, or
    // from the library itself.
    resource_module = LoadProdModule(instance, kResourceKey, 0);
    // Must precede the two calls below, which take whichever module was chosen.
    if (!resource_module) resource_module = instance;
    SetMachinesResourceModule(resource_module);
    InitGlobalStrs(resource_module, nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    // The strings were set up from resource_module, so they are ended before that module is freed.
    ReleaseFaxLogChanged();
    TermGlobalStrs();
    if (resource_module && resource_module != module_instance)
      FreeProdModule(resource_module, kResourceKey, module_instance);
    // FaxflowInstance gives null again from here on.
    resource_module = {};
  }
  return TRUE;
}

// Callers find a function by the exact text in the first column, so renaming a C++ function must
// leave its string alone. In the decorated names the number after @ is the size of the arguments
// in bytes: FCLogDevFaxStartUpload takes five of 4 bytes, hence @20, and FCLogDevFaxVDIMsg three,
// hence @12.
const lumaro::ModuleExport kExports[] = {
    {"QXFCScheduleADFFax", 0, LUMARO_EXPORT_ADDRESS(QXFCScheduleADFFax)},
    {"QXFCScheduleQuickNoteFax", 0, LUMARO_EXPORT_ADDRESS(QXFCScheduleQuickNoteFax)},
    {"QXFCStartFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCStartFaxSchedule)},
    {"QXFCFinishFaxSchedule", 0, LUMARO_EXPORT_ADDRESS(QXFCFinishFaxSchedule)},
    {"QXFCFaxPreviewDone", 0, LUMARO_EXPORT_ADDRESS(QXFCFaxPreviewDone)},
    {"QXFCFaxADFScanDone", 0, LUMARO_EXPORT_ADDRESS(QXFCFaxADFScanDone)},
    // Fax control and its log timer.
    {"QXFCInit", 0, LUMARO_EXPORT_ADDRESS(QXFCInit)},
    {"QXFCTerm", 0, LUMARO_EXPORT_ADDRESS(QXFCTerm)},
    {"QXFaxCtlWndProc", 0, LUMARO_EXPORT_ADDRESS(QXFaxCtlWndProc)},
    {"IsFaxJobInProgress", 0, LUMARO_EXPORT_ADDRESS(IsFaxJobInProgress)},
    {"IsFaxDialogMessage", 0, LUMARO_EXPORT_ADDRESS(IsFaxDialogMessage)},
    {"GetFaxSendInfo", 0, LUMARO_EXPORT_ADDRESS(GetFaxSendInfo)},
    {"GetFaxReceiveInfo", 0, LUMARO_EXPORT_ADDRESS(GetFaxReceiveInfo)},
    {"LogTimerTick", 0, LUMARO_EXPORT_ADDRESS(LogTimerTick)},
    {"DlgProcAskRemoveBlacklist", 0, LUMARO_EXPORT_ADDRESS(DlgProcAskRemoveBlacklist)},
    {"DlgProcReceive", 0, LUMARO_EXPORT_ADDRESS(DlgProcReceive)},
    // The fax log functions; the blocked-number and upload ones under their decorated names.
    {"FCLogRegister", 0, LUMARO_EXPORT_ADDRESS(FCLogRegister)},
    {"FCLogUnregister", 0, LUMARO_EXPORT_ADDRESS(FCLogUnregister)},
    {"FCLogReset", 0, LUMARO_EXPORT_ADDRESS(FCLogReset)},
    {"FCLogGetEntries", 0, LUMARO_EXPORT_ADDRESS(FCLogGetEntries)},
    {"FCLogGetSpecificEntry", 0, LUMARO_EXPORT_ADDRESS(FCLogGetSpecificEntry)},
    {"FCLogDeleteEntry", 0, LUMARO_EXPORT_ADDRESS(FCLogDeleteEntry)},
    {"FCLogCancelPendingFax", 0, LUMARO_EXPORT_ADDRESS(FCLogCancelPendingFax)},
    {"FCLogGetPendingFaxTime", 0, LUMARO_EXPORT_ADDRESS(FCLogGetPendingFaxTime)},
    {"FCLogReschedulePendingFax", 0, LUMARO_EXPORT_ADDRESS(FCLogReschedulePendingFax)},
    {"FCLogDisplayRescheduleDialog", 0, LUMARO_EXPORT_ADDRESS(FCLogDisplayRescheduleDialog)},
    {"_FCLogGetJunkFaxList@4", 0, LUMARO_EXPORT_ADDRESS(FCLogGetJunkFaxList)},
    {"_FCLogSetJunkFaxList@4", 0, LUMARO_EXPORT_ADDRESS(FCLogSetJunkFaxList)},
    {"_FCLogAddToJunkFaxList@4", 0, LUMARO_EXPORT_ADDRESS(FCLogAddToJunkFaxList)},
    {"_FCLogDevFaxStartUpload@20", 0, LUMARO_EXPORT_ADDRESS(FCLogDevFaxStartUpload)},
    {"_FCLogDevFaxVDIMsg@12", 0, LUMARO_EXPORT_ADDRESS(FCLogDevFaxVDIMsg)},
    {"_FCLogDevFaxCancelUpload@4", 0, LUMARO_EXPORT_ADDRESS(FCLogDevFaxCancelUpload)},
};

}  // namespace

HINSTANCE FaxflowInstance() { return resource_module; }

}  // namespace faxflow

// Entry and kExports are local to this file; this line is what makes them reachable from outside
// it.
LUMARO_DEFINE_MODULE(faxflow, "faxflow.dll", faxflow::Entry, faxflow::kExports)
