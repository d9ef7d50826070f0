// alertmon's module entry and export table.
#include "platform/kernel/module_definition.h"
#include "printing/ui/alertmon/alertmon.h"

namespace {

// One row for each of the seventeen functions in alertmon.h's extern "C" block; the module
// definition below takes the table as its last argument. The name is a plain string beside the
// address, and nothing ties the two together: renaming a function stops the build at the address
// but leaves the old text in the string, and a row whose string names another function still
// compiles. Change both halves of a row together.
const lumaro::ModuleExport kExports[] = {
    {"MonUseMonitor", 0, LUMARO_EXPORT_ADDRESS(MonUseMonitor)},
    {"MonFreeMonitor", 0, LUMARO_EXPORT_ADDRESS(MonFreeMonitor)},
    {"MonDoError", 0, LUMARO_EXPORT_ADDRESS(MonDoError)},
    {"MonDoWarning", 0, LUMARO_EXPORT_ADDRESS(MonDoWarning)},
    {"MonDialogActive", 0, LUMARO_EXPORT_ADDRESS(MonDialogActive)},
    {"MonRemoveDialog", 0, LUMARO_EXPORT_ADDRESS(MonRemoveDialog)},
    {"MonDoMessage", 0, LUMARO_EXPORT_ADDRESS(MonDoMessage)},
    {"MonLoadString", 0, LUMARO_EXPORT_ADDRESS(MonLoadString)},
    {"MonLoadTemplate", 0, LUMARO_EXPORT_ADDRESS(MonLoadTemplate)},
    {"MonLoadDialogCaption", 0, LUMARO_EXPORT_ADDRESS(MonLoadDialogCaption)},
    {"MonDoGorselLink", 0, LUMARO_EXPORT_ADDRESS(MonDoGorselLink)},
    {"MonDoNebroLink", 0, LUMARO_EXPORT_ADDRESS(MonDoNebroLink)},
    {"ErrorDlgProc", 0, LUMARO_EXPORT_ADDRESS(ErrorDlgProc)},
    {"ErrOnInitDialog", 0, LUMARO_EXPORT_ADDRESS(ErrOnInitDialog)},
    {"ErrOnCommand", 0, LUMARO_EXPORT_ADDRESS(ErrOnCommand)},
    {"ErrOnCtlColor", 0, LUMARO_EXPORT_ADDRESS(ErrOnCtlColor)},
    {"ErrOnDrawItem", 0, LUMARO_EXPORT_ADDRESS(ErrOnDrawItem)},
};

}  // namespace

// Nothing happens at attach or detach: the state is made on first use.
LUMARO_DEFINE_MODULE(alertmon, "alertmon.dll", nullptr, kExports)
