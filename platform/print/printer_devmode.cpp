// SetPrinterW: pausing and resuming the printer, and its default devmode,
// kept as the binary value "Default DevMode" of the printer's key: the
// devmode's public part and the driver's private bytes as the caller handed
// them.
#include <cstring>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/registry_read_batch.h"
#include "platform/print/printer_handle.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

namespace lumaro::print {
namespace {

// A devmode's size is its own dmSize (offset 68) plus dmDriverExtra (offset
// 70), never what the receiver assumes; 0 for a record too small to hold
// those fields or too large to be sane.
constexpr std::size_t kDevmodeSizeOffset = 68;
constexpr std::size_t kDevmodeMinimum = 72;
constexpr std::size_t kDevmodeMaximum = 64 * 1024;

std::size_t DevmodeBytes(const BYTE* devmode) {
  if (devmode == nullptr) return 0;
  std::size_t size = devmode[kDevmodeSizeOffset] | (devmode[kDevmodeSizeOffset + 1] << 8);
  std::size_t extra = devmode[kDevmodeSizeOffset + 2] | (devmode[kDevmodeSizeOffset + 3] << 8);
  if (size < kDevmodeMinimum || size + extra > kDevmodeMaximum) return 0;
  return size + extra;
}

}  // namespace

std::vector<BYTE> ReadDefaultDevmode(const std::string& printer) {
  RegistryReadBatch one_version;
  std::vector<BYTE> bytes;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, PrinterKey(printer).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return bytes;
  DWORD size = 0;
  if (RegQueryValueEx(key, "Default DevMode", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    bytes.resize(size);
    if (RegQueryValueEx(key, "Default DevMode", nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS) bytes.clear();
  }
  RegCloseKey(key);
  // A stored record that does not hold its own declared size is damaged.
  if (!bytes.empty() && (bytes.size() < kDevmodeMinimum || DevmodeBytes(bytes.data()) != bytes.size())) bytes.clear();
  return bytes;
}

bool WriteDefaultDevmode(HKEY key, const void* devmode) {
  const BYTE* bytes = static_cast<const BYTE*>(devmode);
  std::size_t size = DevmodeBytes(bytes);
  if (bytes == nullptr) return true;
  if (size == 0) return false;
  return RegSetValueEx(key, "Default DevMode", 0, REG_BINARY, bytes, static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

bool ControlPrinter(const std::string& name, DWORD command) {
  if (command != PRINTER_CONTROL_PAUSE && command != PRINTER_CONTROL_RESUME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, PrinterKey(name).c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return false;
  // The paused mark is the printer key's "Status" ("1" paused, "0" not).
  WriteRegistryText(key, "Status", command == PRINTER_CONTROL_PAUSE ? "1" : "0");
  RegCloseKey(key);
  return true;
}

bool SaneDevmode(const void* devmode) { return devmode == nullptr || DevmodeBytes(static_cast<const BYTE*>(devmode)) != 0; }

}  // namespace lumaro::print

using namespace lumaro::print;

BOOL SetPrinterW(HANDLE printer, DWORD level, LPBYTE info, DWORD command) {
  auto object = LookupPrinter(printer);
  PrinterRecord record;
  if (!object || !ReadPrinter(object->name, &record)) return FALSE;
  if (level == 0) return ControlPrinter(object->name, command);
  auto* p = reinterpret_cast<PRINTER_INFO_2W*>(info);
  if (level != 2 || p == nullptr || command != 0) {
    SetLastError(level != 2 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!SaneDevmode(p->pDevMode)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, PrinterKey(object->name).c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return FALSE;
  if (p->pPortName != nullptr) WriteRegistryText(key, "Port", Narrow(p->pPortName));
  if (p->pDriverName != nullptr) WriteRegistryText(key, "Printer Driver", Narrow(p->pDriverName));
  WriteRegistryText(key, "Attributes", std::to_string(p->Attributes));
  bool written = WriteDefaultDevmode(key, p->pDevMode);
  RegCloseKey(key);
  return written;
}
