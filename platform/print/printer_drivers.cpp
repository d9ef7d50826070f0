// Printer drivers kept in the registry: one key per driver below kDriversKey
// with the values "Version" (decimal text), "Environment", "Driver", "Data
// File", "Configuration File", "Help File", "Monitor", "Datatype" and
// "Dependent Files" (binary: the UTF-16 list with its zeros, little-endian).
#include <cstring>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/registry_read_batch.h"
#include "platform/print/printer_handle.h"
#include "platform/print/record_packer.h"
#include "platform/print/wide_text.h"
#include "platform/print/winspool.h"

namespace lumaro::print {
namespace {

// The name is joined unescaped, so a backslash in it would address a deeper key; AddPrinterDriverW
// refuses such names before it calls this.
std::string DriverKey(const std::string& name) { return std::string(kDriversKey) + "\\" + name; }

std::string Text(LPCWSTR text) { return text != nullptr ? Narrow(text) : std::string(); }

// The dependent files up to and including the two zeros that end the list;
// a list that does not end within `limit` units is cut there and ended.
std::u16string MultiText(LPCWSTR list, std::size_t limit = 32768) {
  std::u16string out;
  // No list becomes the two zeros alone, so a stored list has at least four bytes.
  if (list == nullptr) return std::u16string(2, u'\0');
  for (std::size_t i = 0; i < limit; ++i) {
    out += list[i];
    // For "a", 0, "b", 0, 0 the loop stops at i = 4, where a zero follows a zero. A zero at i = 0
    // is an empty list: testing i first avoids reading before the array, and the loop below adds
    // the second zero.
    if (list[i] == 0 && (i == 0 || list[i - 1] == 0)) break;
  }
  while (out.size() < 2 || out[out.size() - 1] != 0 || out[out.size() - 2] != 0) out += u'\0';
  return out;
}

// Low byte first whatever the host's order: 0x20AC is stored as AC 20.
std::vector<BYTE> MultiBytes(const std::u16string& list) {
  std::vector<BYTE> bytes;
  for (char16_t c : list) {
    bytes.push_back(static_cast<BYTE>(c & 0xFF));
    bytes.push_back(static_cast<BYTE>(c >> 8));
  }
  return bytes;
}

std::u16string MultiFromBytes(const std::vector<BYTE>& bytes) {
  std::u16string list;
  // An odd last byte has no partner and is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) list += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  // Going through MultiText again, with the list's own length as the limit, drops what follows the
  // first double zero and adds end zeros that are missing. No bytes at all give two zeros.
  return MultiText(list.c_str(), list.size());
}

}  // namespace

// Fails when the key does not open or "Driver" cannot be read; the results of the other reads do
// not affect the answer. The caller's record is left untouched unless the key opens.
bool ReadDriver(const std::string& name, DriverRecord* record) {
  RegistryReadBatch one_version;
  HKEY key = nullptr;
  if (name.empty() || RegOpenKeyEx(HKEY_LOCAL_MACHINE, DriverKey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  std::string version;
  *record = DriverRecord{};
  record->name = name;
  bool ok = ReadRegistryText(key, "Driver", &record->driver_file);
  if (ReadRegistryText(key, "Version", &version)) record->version = static_cast<DWORD>(std::strtoul(version.c_str(), nullptr, 10));
  ReadRegistryText(key, "Environment", &record->environment);
  ReadRegistryText(key, "Data File", &record->data_file);
  ReadRegistryText(key, "Configuration File", &record->config_file);
  ReadRegistryText(key, "Help File", &record->help_file);
  ReadRegistryText(key, "Monitor", &record->monitor);
  ReadRegistryText(key, "Datatype", &record->default_datatype);
  DWORD size = 0;
  std::vector<BYTE> bytes;
  // The first query, without a buffer, only asks for the size; the second fetches the bytes.
  if (RegQueryValueEx(key, "Dependent Files", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    bytes.resize(size);
    if (RegQueryValueEx(key, "Dependent Files", nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS) bytes.clear();
  }
  // Done even when nothing was read, so the list ends in two zeros in that case too.
  record->dependent_files = MultiFromBytes(bytes);
  RegCloseKey(key);
  return ok;
}

}  // namespace lumaro::print

using namespace lumaro::print;

BOOL AddPrinterDriverW(LPWSTR, DWORD level, LPBYTE info) {
  // A level 2 structure has the same leading fields as level 3, so one pointer serves both, but
  // the fields after pConfigFile may be read only at level 3.
  auto* d3 = reinterpret_cast<DRIVER_INFO_3W*>(info);
  if ((level != 2 && level != 3) || d3 == nullptr || d3->pName == nullptr || d3->pName[0] == 0 ||
      d3->pDriverPath == nullptr || d3->pDriverPath[0] == 0) {
    SetLastError(level != 2 && level != 3 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name = Narrow(d3->pName);
  if (name.find('\\') != std::string::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a name is one key, never a path below it
    return FALSE;
  }
  HKEY key = nullptr;
  // An existing key is opened rather than refused, so adding a driver again overwrites its values.
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, DriverKey(name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return FALSE;
  WriteRegistryText(key, "Version", std::to_string(d3->cVersion));
  WriteRegistryText(key, "Environment", Text(d3->pEnvironment));
  WriteRegistryText(key, "Driver", Text(d3->pDriverPath));
  WriteRegistryText(key, "Data File", Text(d3->pDataFile));
  WriteRegistryText(key, "Configuration File", Text(d3->pConfigFile));
  bool full = level == 3;
  // Level 2 writes empty values instead of skipping them, so nothing from an earlier level 3
  // registration stays behind.
  WriteRegistryText(key, "Help File", full ? Text(d3->pHelpFile) : std::string());
  WriteRegistryText(key, "Monitor", full ? Text(d3->pMonitorName) : std::string());
  WriteRegistryText(key, "Datatype", full ? Text(d3->pDefaultDataType) : std::string());
  // MultiText's limit bounds this: at most 32768 units and two added zeros, 65540 bytes.
  std::vector<BYTE> files = MultiBytes(MultiText(full ? d3->pDependentFiles : nullptr));
  RegSetValueEx(key, "Dependent Files", 0, REG_BINARY, files.data(), static_cast<DWORD>(files.size()));
  RegCloseKey(key);
  return TRUE;
}

BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, LPBYTE info, DWORD size, LPDWORD needed) {
  auto object = LookupPrinter(printer);
  PrinterRecord record;
  if (!object || !ReadPrinter(object->name, &record)) return FALSE;
  if (level != 2 && level != 3) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  DriverRecord driver;
  // The environment is compared only when the caller names one and the driver has one stored; a
  // driver without one answers any request.
  if (!ReadDriver(record.driver, &driver) ||
      (environment != nullptr && !driver.environment.empty() && Narrow(environment) != driver.environment)) {
    SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
    return FALSE;
  }
  Packer packer(info, size, level == 2 ? sizeof(DRIVER_INFO_2W) : sizeof(DRIVER_INFO_3W));
  // The larger structure is filled for both levels; the copy at the end takes only the part that
  // belongs to the level.
  DRIVER_INFO_3W out{};
  out.cVersion = driver.version;
  out.pName = packer.Put(driver.name);
  out.pEnvironment = packer.Put(driver.environment);
  out.pDriverPath = packer.Put(driver.driver_file);
  out.pDataFile = packer.Put(driver.data_file);
  out.pConfigFile = packer.Put(driver.config_file);
  if (level == 3) {
    out.pHelpFile = packer.Put(driver.help_file);
    // The list has zeros inside it, so it is passed with an explicit byte length: five units are
    // ten bytes.
    out.pDependentFiles = static_cast<LPWSTR>(
        packer.PutBytes(driver.dependent_files.data(), driver.dependent_files.size() * sizeof(char16_t), 2));
    out.pMonitorName = packer.Put(driver.monitor);
    out.pDefaultDataType = packer.Put(driver.default_datatype);
  }
  // Set before the fit check, so a call that fails for a small buffer still reports the size to
  // retry with.
  if (needed != nullptr) *needed = packer.Used();
  if (!packer.Fits()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(info, &out, level == 2 ? sizeof(DRIVER_INFO_2W) : sizeof(DRIVER_INFO_3W));
  return TRUE;
}
