// drvsheet's module entry and export table.
#include "platform/kernel/module_definition.h"
#include "platform/print/driver_ui.h"
#include "printing/ui/drvsheet/drvsheet_exports.h"

namespace {

const lumaro::ModuleExport kExports[] = {
    {"DrvDocumentPropertySheets", 0, LUMARO_EXPORT_ADDRESS(DrvDocumentPropertySheets)},
    {"DrvDevicePropertySheets", 0, LUMARO_EXPORT_ADDRESS(DrvDevicePropertySheets)},
    {"DrvDocumentProperties", 0, LUMARO_EXPORT_ADDRESS(DrvDocumentProperties)},
    {"DrvAdvancedDocumentProperties", 0, LUMARO_EXPORT_ADDRESS(DrvAdvancedDocumentProperties)},
    {"PrinterProperties", 0, LUMARO_EXPORT_ADDRESS(PrinterProperties)},
    {"DevQueryPrintEx", 0, LUMARO_EXPORT_ADDRESS(DevQueryPrintEx)},
    // The spooler's own, under the same name.
    {"DevQueryPrint", 0, LUMARO_EXPORT_ADDRESS(DevQueryPrint)},
    {"DrvConvertDevMode", 0, LUMARO_EXPORT_ADDRESS(DrvConvertDevMode)},
    {"DrvUpgradePrinter", 0, LUMARO_EXPORT_ADDRESS(DrvUpgradePrinter)},
    {"DllInitialize", 0, LUMARO_EXPORT_ADDRESS(DllInitialize)},
    {"DrvPrinterEvent", 0, LUMARO_EXPORT_ADDRESS(DrvPrinterEvent)},
    {"DrvDeviceCapabilities", 0, LUMARO_EXPORT_ADDRESS(DrvDeviceCapabilities)},
    {"DrvDocumentEvent", 0, LUMARO_EXPORT_ADDRESS(DrvDocumentEvent)},
    {"DisplayDuplexDlg", 0, LUMARO_EXPORT_ADDRESS(DisplayDuplexDlg)},
};

}  // namespace

LUMARO_DEFINE_MODULE(drvsheet, "drvsheet.dll", DllInitialize, kExports)
