// The program's export table: the meter's registration and the cable test's
// progress callback and dialog procedure, as other modules find them by name.
#include "platform/kernel/module_definition.h"
#include "printing/toolbox/carepanel/maintenance/cable_test.h"
#include "printing/toolbox/carepanel/maintenance/status_meter.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"InitUIMeter", 0, LUMARO_EXPORT_ADDRESS(InitUIMeter)},
    {"StatusMeterUpdate", 0, LUMARO_EXPORT_ADDRESS(StatusMeterUpdate)},
    {"CableTestDlgProc", 0, LUMARO_EXPORT_ADDRESS(CableTestDlgProc)},
};

}  // namespace

LUMARO_DEFINE_MODULE(carepanel, "carepanel.exe", nullptr, kExports)
