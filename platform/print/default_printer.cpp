// The profile's printers, kept as the system's spooler keeps them: section
// "devices" holds "name" = "driver,port" per printer, and section
// "windows", key "device" the default one as "name,driver,port". The first
// printer added becomes the default; when the default is deleted, the
// first printer left takes its place.
#include "platform/print/default_printer.h"

#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/profile.h"
#include "platform/print/winspool.h"

namespace lumaro::print {

namespace {

std::string DefaultDevice() {
  char buffer[1024] = {};
  GetProfileString("windows", "device", "", buffer, sizeof buffer);
  return buffer;
}

// The keys of section "devices", in order.
std::vector<std::string> DeviceNames() {
  std::vector<char> buffer(32768, '\0');
  DWORD n = GetProfileString("devices", nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()));
  std::vector<std::string> names;
  for (std::size_t at = 0; at < n && buffer[at];) {
    std::string name(buffer.data() + at);
    at += name.size() + 1;
    names.push_back(name);
  }
  return names;
}

}  // namespace

void ProfileAddPrinter(const std::string& name, const std::string& driver, const std::string& port) {
  WriteProfileString("devices", name.c_str(), (driver + "," + port).c_str());
  if (DefaultDevice().empty()) WriteProfileString("windows", "device", (name + "," + driver + "," + port).c_str());
}

void ProfileDeletePrinter(const std::string& name) {
  WriteProfileString("devices", name.c_str(), nullptr);
  std::string device = DefaultDevice();
  if (device.compare(0, device.find(','), name) != 0) return;
  std::vector<std::string> left = DeviceNames();
  if (left.empty()) {
    WriteProfileString("windows", "device", nullptr);
    return;
  }
  char entry[1024] = {};
  GetProfileString("devices", left[0].c_str(), "", entry, sizeof entry);
  WriteProfileString("windows", "device", (left[0] + "," + entry).c_str());
}

}  // namespace lumaro::print

BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string device = lumaro::print::DefaultDevice();
  std::string name = device.substr(0, device.find(','));
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  DWORD needed = static_cast<DWORD>(name.size() + 1);
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = '\0';
  *size = needed;
  return TRUE;
}
