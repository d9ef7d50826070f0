// The 8-bit listing of printers, driver deletion and port monitors.
#include "platform/print/spooler_ansi.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/system_log.h"
#include "platform/print/printer_handle.h"
#include "platform/shell/registry_tree_calls.h"

using namespace lumaro::print;

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

std::string PrintProcessorOf(const std::string& printer) {
  std::string processor;
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, PrinterKey(printer).c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    ReadRegistryText(key, "Print Processor", &processor);
    RegCloseKey(key);
  }
  return processor.empty() ? "WinPrint" : processor;
}

BOOL Logged(const char* call, const char* name, BOOL result) {
  lumaro::AppendSystemRecord({"spooler", call, {name ? name : ""}, result});
  return result;
}

bool KeyExists(const std::string& path) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

BOOL EnumPrintersA(DWORD flags, LPSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
  if (returned) *returned = 0;
  if (level != 2) return Fail(ERROR_INVALID_LEVEL);
  std::vector<PrinterRecord> records;
  for (const std::string& name : PrinterNames()) {
    PrinterRecord r;
    if (!ReadPrinter(name, &r)) continue;
    const bool network = (r.attributes & PRINTER_ATTRIBUTE_NETWORK) != 0;
    if ((network && (flags & PRINTER_ENUM_CONNECTIONS)) || (!network && (flags & PRINTER_ENUM_LOCAL)))
      records.push_back(r);
  }
  std::vector<std::string> processors;
  std::size_t total = records.size() * sizeof(PRINTER_INFO_2A);
  for (const PrinterRecord& r : records) {
    processors.push_back(PrintProcessorOf(r.name));
    total += r.name.size() + r.port.size() + r.driver.size() + processors.back().size() + 4;
  }
  if (needed) *needed = static_cast<DWORD>(total);
  if (total > size || (!buffer && total)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  char* strings = reinterpret_cast<char*>(buffer) + records.size() * sizeof(PRINTER_INFO_2A);
  auto put = [&strings](const std::string& text) {
    char* at = strings;
    std::memcpy(at, text.c_str(), text.size() + 1);
    strings += text.size() + 1;
    return at;
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    PRINTER_INFO_2A info{};
    info.pPrinterName = put(records[i].name);
    info.pPortName = put(records[i].port);
    info.pDriverName = put(records[i].driver);
    info.pPrintProcessor = put(processors[i]);
    info.Attributes = records[i].attributes;
    info.Status = records[i].status;
    std::memcpy(buffer + i * sizeof info, &info, sizeof info);
  }
  if (returned) *returned = static_cast<DWORD>(records.size());
  return TRUE;
}

BOOL DeletePrinterDriverA(LPSTR, LPSTR, LPSTR driver) {
  if (!driver || !*driver) return Fail(ERROR_INVALID_PARAMETER);
  const std::string key = std::string(kDriversKey) + "\\" + driver;
  if (!KeyExists(key)) return Logged("DeletePrinterDriver", driver, Fail(ERROR_UNKNOWN_PRINTER_DRIVER));
  for (const std::string& name : PrinterNames()) {
    PrinterRecord r;
    if (ReadPrinter(name, &r) && strcasecmp(r.driver.c_str(), driver) == 0)
      return Logged("DeletePrinterDriver", driver, Fail(ERROR_PRINTER_DRIVER_IN_USE));
  }
  DWORD rc = SHDeleteKey(HKEY_LOCAL_MACHINE, key.c_str());
  return Logged("DeletePrinterDriver", driver, rc == ERROR_SUCCESS ? TRUE : Fail(rc));
}

BOOL AddMonitorA(LPSTR, DWORD level, LPBYTE info) {
  if (level != 2) return Fail(ERROR_INVALID_LEVEL);
  const auto* monitor = reinterpret_cast<const MONITOR_INFO_2A*>(info);
  if (!monitor || !monitor->pName || !*monitor->pName) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = std::string(kMonitorsKey) + "\\" + monitor->pName;
  if (KeyExists(path)) return Fail(ERROR_PRINT_MONITOR_ALREADY_INSTALLED);
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return Fail(ERROR_ACCESS_DENIED);
  WriteRegistryText(key, "Driver", monitor->pDLLName ? monitor->pDLLName : "");
  RegCloseKey(key);
  return Logged("AddMonitor", monitor->pName, TRUE);
}

BOOL DeleteMonitorA(LPSTR, LPSTR, LPSTR monitor) {
  if (!monitor || !*monitor) return Fail(ERROR_INVALID_PARAMETER);
  const std::string path = std::string(kMonitorsKey) + "\\" + monitor;
  if (!KeyExists(path)) return Logged("DeleteMonitor", monitor, Fail(ERROR_UNKNOWN_PRINT_MONITOR));
  DWORD rc = SHDeleteKey(HKEY_LOCAL_MACHINE, path.c_str());
  return Logged("DeleteMonitor", monitor, rc == ERROR_SUCCESS ? TRUE : Fail(rc));
}
