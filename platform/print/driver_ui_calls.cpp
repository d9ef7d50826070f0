// The spooler's calls into the configuration module of a printer's driver.
#include <cstring>
#include <vector>

#include "platform/compstui/compstui.h"
#include "platform/ddi/engine_device.h"
#include "platform/ddi/winddiui.h"
#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/print/driver_ui.h"
#include "platform/print/printer_handle.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

namespace lumaro::print {

// The configuration module of a printer's driver, loaded while this lives.
class ConfigModule {
 public:
  explicit ConfigModule(const std::string& printer) {
    PrinterRecord record;
    DriverRecord driver;
    if (!ReadPrinter(printer, &record) || !ReadDriver(record.driver, &driver) || driver.config_file.empty()) return;
    module_ = LoadLibrary(lumaro::ddi::DriverFilePath(driver.config_file).c_str());
  }
  ~ConfigModule() {
    if (module_) FreeLibrary(module_);
  }
  ConfigModule(const ConfigModule&) = delete;
  ConfigModule& operator=(const ConfigModule&) = delete;

  template <class F>
  F Entry(const char* name) const {
    return module_ ? reinterpret_cast<F>(GetProcAddress(module_, name)) : nullptr;
  }

 private:
  HMODULE module_{};
};

std::string PrinterNameOf(HANDLE printer) {
  auto object = LookupPrinter(printer);
  return object ? object->name : std::string();
}

// Runs the common property sheet UI with `sheet` on `lParam`: its own
// answer, or -1 when "compstui.dll" or its entry cannot be had.
LONG RunCommonUi(HWND owner, PFNPROPSHEETUI sheet, LPARAM lParam) {
  HMODULE ui = LoadLibrary("compstui.dll");
  if (!ui) return ERR_CPSUI_GETLASTERROR;
  auto run = reinterpret_cast<PFN_CommonPropertySheetUIW>(GetProcAddress(ui, "CommonPropertySheetUIW"));
  DWORD result = 0;
  LONG answer = run ? run(owner, sheet, lParam, &result) : ERR_CPSUI_GETLASTERROR;
  FreeLibrary(ui);
  return answer;
}

// A devmode's bytes by its own dmSize and dmDriverExtra; empty when those
// are not sane.
std::vector<std::uint64_t> CopyDevmode(const DEVMODEW* devmode) {
  if (devmode == nullptr) return {};
  std::size_t bytes = static_cast<std::size_t>(devmode->dmSize) + devmode->dmDriverExtra;
  if (devmode->dmSize < offsetof(DEVMODEW, dmFields) + sizeof(DWORD) || bytes > kMaxDevmodeBytes) return {};
  std::vector<std::uint64_t> copy((bytes + 7) / 8);
  std::memcpy(copy.data(), devmode, bytes);
  return copy;
}

// Tells the printer's module of a printer event: its answer, TRUE when the
// module has no such entry.
BOOL SendPrinterEvent(const std::string& printer, int event) {
  ConfigModule module(printer);
  auto entry = module.Entry<PFN_DrvPrinterEvent>("DrvPrinterEvent");
  if (!entry) return TRUE;
  std::u16string name = Widen(printer);
  return entry(name.data(), event, 0, 0);
}

}  // namespace lumaro::print

using namespace lumaro::print;

namespace {

LONG DocumentCall(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode) {
  std::string name = deviceName ? Narrow(deviceName) : PrinterNameOf(printer);
  ConfigModule module(name);
  auto sheets = module.Entry<PFN_DrvDocumentPropertySheets>("DrvDocumentPropertySheets");
  if (!sheets) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  std::u16string wide = Widen(name);
  DOCUMENTPROPERTYHEADER header{};
  header.cbSize = kDocumentPropertyHeaderSize;
  header.hPrinter = printer;
  header.pszPrinterName = wide.data();
  header.pdmIn = in;
  header.pdmOut = out;
  header.cbOut = 0;
  header.fMode = mode;
  if ((mode & DM_PROMPT) == 0) {
    LONG answer = sheets(nullptr, reinterpret_cast<LPARAM>(&header));
    return answer > 0 ? answer : -1;
  }
  LONG answer = RunCommonUi(owner, sheets, reinterpret_cast<LPARAM>(&header));
  if (answer == CPSUI_OK) return IDOK_RESULT;
  if (answer == CPSUI_CANCEL) return IDCANCEL_RESULT;
  return answer < 0 ? answer : -1;
}

}  // namespace

LONG DocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode) {
  return DocumentCall(owner, printer, deviceName, out, in, mode);
}

LONG AdvancedDocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in) {
  return DocumentCall(owner, printer, deviceName, out, in, DM_ADVANCED | DM_PROMPT | DM_COPY);
}

BOOL PrinterPropertiesW(HWND owner, HANDLE printer) {
  std::string name = PrinterNameOf(printer);
  if (name.empty()) return FALSE;
  ConfigModule module(name);
  auto sheets = module.Entry<PFN_DrvDevicePropertySheets>("DrvDevicePropertySheets");
  if (!sheets) return FALSE;
  std::u16string wide = Widen(name);
  DEVICEPROPERTYHEADER header{kDevicePropertyHeaderSize, 0, printer, wide.data()};
  return RunCommonUi(owner, sheets, reinterpret_cast<LPARAM>(&header)) >= 0;
}

int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, void* output, const DEVMODEW* devmode) {
  if (device == nullptr) return -1;
  std::string name = Narrow(device);
  HANDLE printer{};
  if (!OpenPrinterW(device, &printer, nullptr)) return -1;
  int answer = -1;
  {
    ConfigModule module(name);
    if (auto entry = module.Entry<PFN_DrvDeviceCapabilities>("DrvDeviceCapabilities")) {
      // The module writes the printer's name into the devmode it is given.
      // A record whose sizes are not sane goes over as a blank one, which
      // no driver takes for its own.
      std::vector<std::uint64_t> copy = CopyDevmode(devmode);
      if (devmode != nullptr && copy.empty()) copy.assign((sizeof(DEVMODEW) + 7) / 8, 0);
      std::u16string wide = Widen(name);
      answer = static_cast<int>(entry(printer, wide.data(), capability, output,
                                      copy.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(copy.data())));
    }
  }
  ClosePrinter(printer);
  return answer;
}

BOOL DevQueryPrint(HANDLE, DEVMODEW*, DWORD* resultId) {
  if (resultId != nullptr) *resultId = 0;
  return TRUE;
}
