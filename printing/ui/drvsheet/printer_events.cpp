// DrvPrinterEvent: every event announced on the debugger output; a new
// connection records its capability file name, and the initialisation of a
// printer writes the driver's printer data, a valid devmode, the capability
// file name and, while the product is not installed, starts its setup
// program from a disc.
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/print/winspool.h"
#include "printing/common/per_cis.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/drvsheet_exports.h"
#include "printing/ui/drvsheet/printer_install.h"
#include "printing/ui/drvsheet/printer_objects.h"

namespace {

constexpr std::size_t kInstallTimeChars = 256;
constexpr DWORD kModelNameBytes = 62;
constexpr DWORD kFaxNameBytes = 64;
constexpr std::uint32_t kModelNameChars = 31;

// Printer and fax model codes of the capability file names, by series.
struct ModelCodes {
  const char16_t* printer;
  const char16_t* fax;
};
constexpr ModelCodes kModelCodes[] = {{u"GZW", u"GZY"}, {u"HZW", u"HZY"}, {u"JZW", u"JZY"}, {u"NZW", u"NZY"}};

const char* EventName(int event) {
  switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION: return "PRINTER_EVENT_ADD_CONNECTION";
    case PRINTER_EVENT_DELETE_CONNECTION: return "PRINTER_EVENT_DELETE_CONNECTION";
    case PRINTER_EVENT_INITIALIZE: return "PRINTER_EVENT_INITIALIZE";
    case PRINTER_EVENT_DELETE: return "PRINTER_EVENT_DELETE";
    case PRINTER_EVENT_CACHE_REFRESH: return "PRINTER_EVENT_CACHE_REFRESH";
    case PRINTER_EVENT_CACHE_DELETE: return "PRINTER_EVENT_CACHE_DELETE";
    default: return "UNKNOWN EVENT";
  }
}

// The local time as asctime writes it, line feed included.
std::u16string TimeText() {
  std::time_t now = lumaro::crt::time(nullptr);
  std::tm* local = lumaro::crt::localtime(&now);
  const char* text = local ? std::asctime(local) : nullptr;
  std::u16string wide;
  for (const char* c = text ? text : ""; *c && wide.size() < kInstallTimeChars; ++c)
    wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
  return wide;
}

void Announce(int event, const char16_t* printerName) {
  std::u16string text;
  for (const char* c = EventName(event); *c; ++c) text += static_cast<char16_t>(*c);
  text += u" for printer \"";
  text += printerName ? printerName : u"";
  text += u"\" at ";
  text += TimeText();
  OutputDebugStringW(text.c_str());
}

// An open printer, closed with its owner.
struct Printer {
  HANDLE handle{};
  explicit Printer(const char16_t* name) {
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (name == nullptr || !OpenPrinterW(name, &handle, &defaults)) handle = HANDLE{};
  }
  ~Printer() {
    if (handle) ClosePrinter(handle);
  }
  explicit operator bool() const { return static_cast<bool>(handle); }
};

bool SetText(HANDLE printer, const char16_t* value, const std::u16string& text, DWORD bytes) {
  return SetPrinterDataW(printer, value, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes) ==
         ERROR_SUCCESS;
}

std::string Narrow8(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text & 0xFF);
  return out;
}

// The install key's "Fax Name", terminated; false when the key does not open.
bool ReadFaxName(const char* key, std::string* faxName) {
  HKEY install{};
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_ALL_ACCESS, &install) != ERROR_SUCCESS) return false;
  char value[kFaxNameBytes + 1] = {};
  DWORD type = 0, size = kFaxNameBytes;
  if (RegQueryValueEx(install, "Fax Name", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size) == ERROR_SUCCESS) {
    value[kFaxNameBytes] = 0;  // a value of 64 bytes without its terminator
    *faxName = value;
  }
  RegCloseKey(install);
  return true;
}

}  // namespace

BOOL WriteQXCToCIS(const char16_t* printerName, std::int32_t* keyFound) {
  *keyFound = 0;
  std::int32_t error = 0;
  PerPrinter printer(&error, u"", printerName);
  if (error != 0) return FALSE;
  PerModelNumber section(&error, &printer);
  if (error != 0) return FALSE;
  char16_t model[kModelNameChars + 1] = {};
  if (printer.GetStr(kPPModelName, model, kModelNameChars + 1) != 0) return FALSE;
  const int series = ModelSeriesOf(model);
  std::string faxName;
  *keyFound = ReadFaxName(InstallKeyOfSeries(series), &faxName) ? 1 : 0;
  const bool fax = !faxName.empty() && faxName == Narrow8(model);
  std::u16string file = u"QXL";
  file += fax ? kModelCodes[series].fax : kModelCodes[series].printer;
  file += u"05.QXC";
  return section.StoreStr(u"QXCFileName", file.c_str()) == 0 ? TRUE : FALSE;
}

BOOL CreateUniquePrinterIdentifier(HANDLE printer, const char16_t*) {
  std::u16string text = TimeText();
  if (text.empty()) return FALSE;
  // The byte count leaves out the text's last character, its line feed.
  return SetText(printer, u"Install Time", text, static_cast<DWORD>(2 * text.size() - 2)) ? TRUE : FALSE;
}

BOOL CheckDevMode(const char16_t* printerName) {
  Printer printer(printerName);
  if (!printer) return FALSE;
  DWORD needed = 0;
  GetPrinterW(printer.handle, 2, nullptr, 0, &needed);
  if (needed == 0) return FALSE;
  std::vector<std::uint64_t> block(needed / 8 + 1);
  if (!GetPrinterW(printer.handle, 2, reinterpret_cast<LPBYTE>(block.data()), needed, &needed)) return FALSE;
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(block.data());
  if (ValidDevMode(static_cast<const DEVMODEW*>(info->pDevMode))) return TRUE;
  auto devmode = std::make_unique<NTDEVMODE>();
  SetDefaultDevMode(devmode.get(), printerName, 0);
  info->pDevMode = devmode.get();
  return SetPrinterW(printer.handle, 2, reinterpret_cast<LPBYTE>(info), 0);
}

namespace {

BOOL InitializePrinter(const char16_t* printerName) {
  Printer printer(printerName);
  if (!printer) return FALSE;
  const std::u16string driver = u"usermodedrv.DLL";
  if (!SetText(printer.handle, u"SPLUserModePrinterDriver", driver, static_cast<DWORD>(2 * driver.size())))
    return FALSE;
  if (!CreateUniquePrinterIdentifier(printer.handle, printerName)) return FALSE;
  CSPerPrinterDevInstall(printer.handle, printerName);
  CheckDevMode(printerName);
  const DWORD metric = IsMetricCountry() ? 1 : 0;
  if (SetPrinterDataW(printer.handle, u"MetricSystem", REG_DWORD, reinterpret_cast<const BYTE*>(&metric),
                      sizeof metric) != ERROR_SUCCESS)
    return FALSE;
  char model[kModelNameBytes] = {};
  DWORD type = 0, needed = 0;
  if (GetPrinterDataW(printer.handle, u"Printer Model Name", &type, reinterpret_cast<LPBYTE>(model), sizeof model,
                      &needed) != ERROR_SUCCESS)
    return FALSE;
  std::int32_t keyFound = 0;
  BOOL result = WriteQXCToCIS(printerName, &keyFound);
  if (result) {
    // The common services' set-up ran before the store knew the file name:
    // it copies what is still missing now, so the first printer of a model
    // opens its capability file at once.
    CSPerPrinterDevInstall(printer.handle, printerName);
    if (keyFound == 0) result = LaunchInstaller();
  }
  return result;
}

}  // namespace

BOOL DrvPrinterEvent(LPWSTR printerName, int event, DWORD, LPARAM) {
  Announce(event, printerName);
  std::int32_t keyFound = 0;
  switch (event) {
    case PRINTER_EVENT_ADD_CONNECTION: return WriteQXCToCIS(printerName, &keyFound);
    case PRINTER_EVENT_INITIALIZE: return InitializePrinter(printerName);
    default: return TRUE;
  }
}
