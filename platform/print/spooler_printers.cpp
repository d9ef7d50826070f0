// Printers kept in the registry: one key per printer below kPrintersKey with
// the values "Name", "Port", "Printer Driver" and "Attributes" (decimal text),
// and the printer data in its subkey "PrinterDriverData".
#include <cstring>
#include <memory>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/system_log.h"
#include "platform/kernel/registry_read_batch.h"
#include "platform/print/default_printer.h"
#include "platform/print/printer_handle.h"
#include "platform/print/record_packer.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"
#include "platform/user/system_broadcast.h"

namespace lumaro::print {

// A connection's name ("\\\\server\\printer") is kept with commas for its
// backslashes, so that it stays one key.
std::string PrinterKey(const std::string& printer) {
  std::string key = printer;
  for (char& c : key)
    if (c == '\\') c = ',';
  return std::string(kPrintersKey) + "\\" + key;
}

bool ReadRegistryText(HKEY key, const char* value, std::string* out) {
  DWORD size = 0;
  if (RegQueryValueEx(key, value, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return false;
  std::vector<char> text(size + 1, 0);
  if (RegQueryValueEx(key, value, nullptr, nullptr, reinterpret_cast<LPBYTE>(text.data()), &size) != ERROR_SUCCESS)
    return false;
  *out = text.data();
  return true;
}

void WriteRegistryText(HKEY key, const char* value, const std::string& text) {
  RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                static_cast<DWORD>(text.size() + 1));
}

namespace {

void FillInfo2(const PrinterRecord& r, PRINTER_INFO_2W* info, Packer& packer) {
  PRINTER_INFO_2W local{};
  local.pServerName = nullptr;
  local.pPrinterName = packer.Put(r.name);
  local.pShareName = packer.Put("");
  local.pPortName = packer.Put(r.port);
  local.pDriverName = packer.Put(r.driver);
  local.pComment = packer.Put("");
  local.pLocation = packer.Put("");
  local.pPrintProcessor = packer.Put("WinPrint");
  local.pDatatype = packer.Put("RAW");
  local.pParameters = packer.Put("");
  // The printer's default devmode follows the strings, aligned for its fields.
  std::vector<BYTE> devmode = ReadDefaultDevmode(r.name);
  if (!devmode.empty()) local.pDevMode = packer.PutBytes(devmode.data(), devmode.size(), 8);
  local.Attributes = r.attributes;
  local.Status = r.status;
  if (info != nullptr) *info = local;
}

}  // namespace

bool ReadPrinter(const std::string& name, PrinterRecord* record) {
  RegistryReadBatch one_version;
  HKEY key = nullptr;
  if (name.empty() || RegOpenKeyEx(HKEY_LOCAL_MACHINE, PrinterKey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  bool ok = ReadRegistryText(key, "Name", &record->name);
  ReadRegistryText(key, "Port", &record->port);
  ReadRegistryText(key, "Printer Driver", &record->driver);
  std::string attributes;
  record->attributes = ReadRegistryText(key, "Attributes", &attributes) ? static_cast<DWORD>(std::stoul("0" + attributes)) : 0;
  std::string status;
  record->status = ReadRegistryText(key, "Status", &status) && status == "1" ? PRINTER_STATUS_PAUSED : 0;
  RegCloseKey(key);
  return ok;
}

std::vector<std::string> PrinterNames() {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kPrintersKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  char name[260];
  for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) names.emplace_back(name);
  RegCloseKey(key);
  return names;
}

std::shared_ptr<PrinterHandle> LookupPrinter(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<PrinterHandle>(LookupKernelObject(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace lumaro::print

using namespace lumaro::print;

BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, void*) {
  if (printer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *printer = nullptr;
  PrinterRecord record;
  if (!ReadPrinter(Narrow(name), &record)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  auto object = std::make_shared<PrinterHandle>();
  object->name = record.name;
  *printer = lumaro::InsertKernelObject(object);
  return *printer != nullptr;
}

BOOL ClosePrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  object->EndJob(false);
  return lumaro::RemoveKernelObject(printer);
}

BOOL GetPrinterW(HANDLE printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  lumaro::RegistryReadBatch one_version;
  auto object = LookupPrinter(printer);
  PrinterRecord record;
  if (!object || !ReadPrinter(object->name, &record)) return FALSE;
  if (level != 2 && level != 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::size_t recordBytes = level == 2 ? sizeof(PRINTER_INFO_2W) : sizeof(PRINTER_INFO_4W);
  Packer packer(buffer, size, recordBytes);
  PRINTER_INFO_2W info2{};
  FillInfo2(record, &info2, packer);
  if (needed != nullptr) *needed = packer.Used();
  if (!packer.Fits()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  if (level == 2) {
    std::memcpy(buffer, &info2, sizeof info2);
  } else {
    PRINTER_INFO_4W info4{info2.pPrinterName, nullptr, record.attributes};
    std::memcpy(buffer, &info4, sizeof info4);
  }
  return TRUE;
}

BOOL EnumPrintersW(DWORD flags, LPCWSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
  if (returned != nullptr) *returned = 0;
  if (level != 2 && level != 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<PrinterRecord> records;
  for (const std::string& name : PrinterNames()) {
    PrinterRecord r;
    if (!ReadPrinter(name, &r)) continue;
    bool network = (r.attributes & PRINTER_ATTRIBUTE_NETWORK) != 0;
    if ((network && (flags & PRINTER_ENUM_CONNECTIONS) != 0) || (!network && (flags & PRINTER_ENUM_LOCAL) != 0))
      records.push_back(r);
  }
  std::size_t recordBytes = level == 2 ? sizeof(PRINTER_INFO_2W) : sizeof(PRINTER_INFO_4W);
  Packer packer(buffer, size, recordBytes * records.size());
  std::vector<PRINTER_INFO_2W> infos(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) FillInfo2(records[i], &infos[i], packer);
  if (needed != nullptr) *needed = packer.Used();
  if (!records.empty() && !packer.Fits()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (level == 2) {
      std::memcpy(buffer + i * recordBytes, &infos[i], sizeof(PRINTER_INFO_2W));
    } else {
      PRINTER_INFO_4W info4{infos[i].pPrinterName, nullptr, records[i].attributes};
      std::memcpy(buffer + i * recordBytes, &info4, sizeof info4);
    }
  }
  if (returned != nullptr) *returned = static_cast<DWORD>(records.size());
  return TRUE;
}

DWORD GetPrinterDataW(HANDLE printer, LPCWSTR value, LPDWORD type, LPBYTE data, DWORD size, LPDWORD needed) {
  auto object = LookupPrinter(printer);
  if (!object) return ERROR_INVALID_HANDLE;
  lumaro::RegistryReadBatch one_version;
  HKEY key = nullptr;
  std::string path = PrinterKey(object->name) + "\\PrinterDriverData";
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return ERROR_FILE_NOT_FOUND;
  DWORD have = 0;
  std::string name = Narrow(value);
  LONG result = RegQueryValueEx(key, name.c_str(), nullptr, type, nullptr, &have);
  if (result == ERROR_SUCCESS) {
    if (needed != nullptr) *needed = have;
    if (data == nullptr || size < have) {
      result = ERROR_MORE_DATA;
    } else {
      DWORD got = size;
      result = RegQueryValueEx(key, name.c_str(), nullptr, type, data, &got);
    }
  }
  RegCloseKey(key);
  return static_cast<DWORD>(result);
}

DWORD SetPrinterDataW(HANDLE printer, LPCWSTR value, DWORD type, const BYTE* data, DWORD size) {
  auto object = LookupPrinter(printer);
  if (!object) return ERROR_INVALID_HANDLE;
  HKEY key = nullptr;
  std::string path = PrinterKey(object->name) + "\\PrinterDriverData";
  LONG result = RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) return static_cast<DWORD>(result);
  result = RegSetValueEx(key, Narrow(value).c_str(), 0, type, data, size);
  RegCloseKey(key);
  return static_cast<DWORD>(result);
}

BOOL GetPrinterDriverDirectoryW(LPCWSTR, LPCWSTR, DWORD, LPBYTE buffer, DWORD size, LPDWORD needed) {
  static const char kDirectory[] = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86";
  std::u16string wide = Widen(kDirectory);
  DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(char16_t));
  if (needed != nullptr) *needed = bytes;
  if (buffer == nullptr || size < bytes) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, wide.c_str(), bytes);
  return TRUE;
}

HANDLE AddPrinterW(LPCWSTR, DWORD level, LPBYTE info) {
  auto* p = reinterpret_cast<PRINTER_INFO_2W*>(info);
  if (level != 2 || p == nullptr || p->pPrinterName == nullptr || p->pPrinterName[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string name = Narrow(p->pPrinterName);
  PrinterRecord existing;
  if (ReadPrinter(name, &existing)) {
    SetLastError(ERROR_PRINTER_ALREADY_EXISTS);
    return nullptr;
  }
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, PrinterKey(name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return nullptr;
  WriteRegistryText(key, "Name", name);
  WriteRegistryText(key, "Port", Narrow(p->pPortName));
  WriteRegistryText(key, "Printer Driver", Narrow(p->pDriverName));
  WriteRegistryText(key, "Attributes", std::to_string(p->Attributes));
  // A devmode whose sizes are not sane is not kept; the driver then gives
  // the printer its own.
  WriteDefaultDevmode(key, SaneDevmode(p->pDevMode) ? p->pDevMode : nullptr);
  RegCloseKey(key);
  lumaro::print::ProfileAddPrinter(name, Narrow(p->pDriverName), Narrow(p->pPortName));
  // The driver's module initialises the printer (its printer data, its
  // devmode); the printer stands whatever it answers.
  SendPrinterEvent(name, 3);  // PRINTER_EVENT_INITIALIZE
  // As the system's spooler does, every program's windows learn that the
  // printers changed.
  lumaro::user::BroadcastSettingChange("devices");
  HANDLE handle = nullptr;
  OpenPrinterW(p->pPrinterName, &handle, nullptr);
  return handle;
}

BOOL DeletePrinter(HANDLE printer) {
  auto object = LookupPrinter(printer);
  if (!object) return FALSE;
  SendPrinterEvent(object->name, 4);  // PRINTER_EVENT_DELETE, while the printer is still there
  std::string base = PrinterKey(object->name);
  RegDeleteKey(HKEY_LOCAL_MACHINE, (base + "\\PrinterDriverData").c_str());
  const bool deleted = RegDeleteKey(HKEY_LOCAL_MACHINE, base.c_str()) == ERROR_SUCCESS;
  lumaro::AppendSystemRecord({"spooler", "DeletePrinter", {object->name}, deleted ? TRUE : FALSE});
  if (!deleted) return FALSE;
  lumaro::print::ProfileDeletePrinter(object->name);
  lumaro::user::BroadcastSettingChange("devices");
  return TRUE;
}
