// DrvConvertDevMode, DrvUpgradePrinter and the module's entry point.
#include <cstring>
#include <vector>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/module_definition.h"
#include "platform/print/winspool.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/drvsheet_exports.h"
#include "printing/ui/drvsheet/module_state.h"
#include "printing/ui/drvsheet/sheet_app.h"

namespace {

// The driver's devmode sizes for the conversion: the current version's and
// the older (3.51) form's driver version and private size.
constexpr WORD kConversionInfo[4] = {kDriverVersion, kPrivateSize, kDriverVersion, kPrivateSize};

// What the conversion needs of the printer: its name and stored devmode.
struct PrinterInfo {
  std::vector<std::uint64_t> block;
  const PRINTER_INFO_2W* info = nullptr;
};

bool ReadPrinterInfo(const char16_t* name, PrinterInfo* out) {
  HANDLE printer{};
  if (name == nullptr || !OpenPrinterW(name, &printer, nullptr)) return false;
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  bool ok = false;
  if (needed != 0) {
    out->block.assign(needed / 8 + 1, 0);
    ok = GetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(out->block.data()), needed, &needed) != FALSE;
    if (ok) out->info = reinterpret_cast<const PRINTER_INFO_2W*>(out->block.data());
  }
  ClosePrinter(printer);
  return ok;
}

}  // namespace

BOOL DrvConvertDevMode(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* size, DWORD mode) {
  BOOL result = TRUE;
  PrinterInfo printer;
  const char16_t* name = nullptr;
  if (ReadPrinterInfo(printerName, &printer))
    name = printer.info->pPrinterName;
  else
    result = FALSE;
  BOOL converted = CommonDrvConvertDevmode(name, in, out, size, mode, kConversionInfo);
  if (converted == 0) result = FALSE;
  if (converted == 2 && mode == CDM_DRIVER_DEFAULT) {
    // Only the driver's own stored devmode is copied: the output was checked
    // for the driver's size, and another driver's record may be larger.
    const auto* stored = printer.info ? static_cast<const DEVMODEW*>(printer.info->pDevMode) : nullptr;
    if (ValidDevMode(stored))
      std::memcpy(out, stored, kNtDevmodeSize);
    else
      SetDefaultDevMode(reinterpret_cast<NTDEVMODE*>(out), name ? name : printerName, 0);
    *size = static_cast<LONG>(out->dmSize) + out->dmDriverExtra;
  }
  return result;
}

BOOL DrvUpgradePrinter(DWORD level, LPBYTE info) {
  OutputDebugStringW(u"inside of DrvUpgradePrinter\n");
  const auto* upgrade = reinterpret_cast<const DRIVER_UPGRADE_INFO_1*>(info);
  if (level != 1 || upgrade == nullptr || upgrade->pPrinterName == nullptr) return FALSE;
  PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer{};
  if (!OpenPrinterW(upgrade->pPrinterName, &printer, &defaults)) return FALSE;
  ClosePrinter(printer);
  return TRUE;
}

BOOL DllInitialize(HINSTANCE instance, DWORD reason, LPVOID) {
  // The application object's start-up: without its resource module the
  // library does not load.
  AFX_MANAGE_STATE(SheetModuleState());
  if (reason == DLL_PROCESS_ATTACH) {
    SetModuleInstance(instance);
    AfxSetInstanceHandle(instance);
    if (!TheSheetApp().InitInstance()) {
      SetModuleInstance(HINSTANCE{});
      return FALSE;
    }
  }
  if (reason == DLL_PROCESS_DETACH) {
    TheSheetApp().ExitInstance();
    SetModuleInstance(HINSTANCE{});
  }
  return TRUE;
}
