// The graphics driver module, "gdibridge.dll": its entry point, the engine's
// three exports and the device-context functions of the user-mode half.
// Everything else the engine reaches through the function table that
// DrvEnableDriver hands over.
#include "platform/kernel/module_definition.h"
#include "platform/kernel/modules.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/drawing/fixed_entries.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/job_start.h"

namespace gdibridge {

// Ties the driver together as a loadable module: the entry point keeps the module handle, a table
// maps export names to functions, and the definition at the end binds both to the module's file
// name. The handle is shared with the rest of the driver through the extern declaration in
// devdata.h. It is null until process attach, so code that reads it must run after that.
HINSTANCE hInst;

namespace {

BOOL DllEntryPoint(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    hInst = module;
    // The entry point does nothing for threads, so their attach and detach notices can be turned
    // off.
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"DrvEnableDriver", 0, LUMARO_EXPORT_ADDRESS(DrvEnableDriver)},
    {"DrvQueryDriverInfo", 0, LUMARO_EXPORT_ADDRESS(DrvQueryDriverInfo)},
    {"DrvDisableDriver", 0, LUMARO_EXPORT_ADDRESS(DrvDisableDriver)},
    {"DCCreate", 0, LUMARO_EXPORT_ADDRESS(DCCreate)},
    {"DCGetVP", 0, LUMARO_EXPORT_ADDRESS(DCGetVP)},
    {"DCReset", 0, LUMARO_EXPORT_ADDRESS(DCReset)},
    {"DCDestroy", 0, LUMARO_EXPORT_ADDRESS(DCDestroy)},
    {"GetDCSpooling", 0, LUMARO_EXPORT_ADDRESS(GetDCSpooling)},
    {"Disable", 0, LUMARO_EXPORT_ADDRESS(Disable)},
    {"Output", 0, LUMARO_EXPORT_ADDRESS(Output)},
    {"StretchDIBitsWin16", 0, LUMARO_EXPORT_ADDRESS(StretchDIBitsWin16)},
    {"RealizeObject", 0, LUMARO_EXPORT_ADDRESS(RealizeObject)},
    {"ColorInfo", 0, LUMARO_EXPORT_ADDRESS(ColorInfo)},
    {"SetAttribute", 0, LUMARO_EXPORT_ADDRESS(SetAttribute)},
    {"DeviceBitmap", 0, LUMARO_EXPORT_ADDRESS(DeviceBitmap)},
    {"EnumObj", 0, LUMARO_EXPORT_ADDRESS(EnumObj)},
    {"ScanLR", 0, LUMARO_EXPORT_ADDRESS(ScanLR)},
};

}  // namespace
}  // namespace gdibridge

// Stands outside the namespaces, hence the qualified names; both have internal linkage, so the
// definition must stay in this source file.
LUMARO_DEFINE_MODULE(gdibridge, "gdibridge.dll", gdibridge::DllEntryPoint, gdibridge::kExports)
