// The demo's hands on a sandbox root (not part of the suite):
//   cleanaway_demo stage      lays out the staged installation
//   cleanaway_demo registry   prints the registry keys the uninstall touches, and the service's state
//   cleanaway_demo launches   prints the root's launch log
//   cleanaway_demo system     prints the root's system log (the stand-ins' changes)
//   cleanaway_demo reinstall  adds the product's printer and I/O service again, for the fix-up program
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "install/cleanaway/tools/staged_install.h"
#include "platform/kernel/error.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/system_log.h"
#include "platform/services/winsvc.h"

namespace {

struct RootKey {
  HKEY root;
  const char* name;
  const char* path;
};

// The keys of the product, its printers, drivers, monitor, service and devices.
constexpr RootKey kKeys[] = {
    {HKEY_LOCAL_MACHINE, "HKLM", "Software\\Corvatek"},
    {HKEY_LOCAL_MACHINE, "HKLM", "System\\CurrentControlSet\\Control\\Print"},
    {HKEY_LOCAL_MACHINE, "HKLM", "SYSTEM\\ControlSet001\\Control\\Print"},
    {HKEY_LOCAL_MACHINE, "HKLM", "System\\CurrentControlSet\\Services"},
    {HKEY_LOCAL_MACHINE, "HKLM", "System\\CurrentControlSet\\Enum\\Root"},
    {HKEY_LOCAL_MACHINE, "HKLM", "System\\CurrentControlSet\\Control\\Class"},
    {HKEY_LOCAL_MACHINE, "HKLM", "System\\CurrentControlSet\\Control\\Session Manager"},
    {HKEY_LOCAL_MACHINE, "HKLM", "Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {HKEY_CURRENT_USER, "HKCU", "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Printers"},
};

// data holds the raw registry bytes. For REG_MULTI_SZ each zero byte shows as a bar, terminators
// included: a, 0, b, 0, 0 prints as multi:a|b||. Other types are cut at their first zero, which
// drops the stored terminator of a string.
std::string ValueText(DWORD type, const std::string& data) {
  switch (type) {
    case REG_DWORD: {
      DWORD v = 0;
      // At most 4 bytes are copied, and fewer leave the rest of v zero, so an empty value prints
      // as dword:0.
      std::memcpy(&v, data.data(), std::min<std::size_t>(data.size(), 4));
      return "dword:" + std::to_string(v);
    }
    case REG_MULTI_SZ: {
      std::string text = "multi:";
      for (char c : data) text += c ? c : '|';
      return text;
    }
    default: return "\"" + std::string(data.c_str()) + "\"";
  }
}

// Goes through the subkeys depth first. A key that cannot be opened prints nothing, so keys gone
// after an uninstall simply drop out of the dump.
void DumpKey(HKEY root, const std::string& label, const std::string& path) {
  HKEY key;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  std::printf("[%s\\%s]\n", label.c_str(), path.c_str());
  for (DWORD i = 0;; ++i) {
    char name[260];
    DWORD name_size = sizeof name, type = 0, size = 0;
    // With no data buffer this call only reports the type and size; the second call fetches the
    // bytes. It fails past the last value, which ends the loop.
    if (RegEnumValue(key, i, name, &name_size, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    std::string data(size, '\0');
    // The first call left the name's length here without its terminator: for Path it is 4, while
    // the buffer needs 5. Without the reset the second call would be refused as too small.
    name_size = sizeof name;
    RegEnumValue(key, i, name, &name_size, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    std::printf("  %s = %s\n", name, ValueText(type, data).c_str());
  }
  std::vector<std::string> children;
  for (DWORD i = 0;; ++i) {
    // Room enough for a key name, which the registry limits to 255 characters.
    char name[260];
    DWORD size = sizeof name;
    if (RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    children.emplace_back(name, size);
  }
  // The names are collected first so that the key is closed before the recursion, and only one key
  // is open at a time at whatever depth.
  RegCloseKey(key);
  for (const std::string& child : children) DumpKey(root, label, path + "\\" + child);
}

void DumpServiceState() {
  SC_HANDLE manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  // A null manager is not passed on; a manager that will not open, a service not there and a
  // failed query all print as none.
  SC_HANDLE service = manager ? OpenService(manager, "QXLPar05", SERVICE_ALL_ACCESS) : SC_HANDLE();
  SERVICE_STATUS status{};
  if (service && QueryServiceStatus(service, &status)) {
    const char* state = status.dwCurrentState == SERVICE_RUNNING        ? "running"
                        : status.dwCurrentState == SERVICE_STOP_PENDING ? "stop pending"
                                                                        : "stopped";
    std::printf("service QXLPar05: %s\n", state);
  } else {
    std::printf("service QXLPar05: none\n");
  }
  if (service) CloseServiceHandle(service);
  if (manager) CloseServiceHandle(manager);
}

}  // namespace

int main(int argc, char** argv) {
  // No argument gives an empty command, which matches no branch and ends in the usage text with
  // 64, apart from the 1 of a failed stage or reinstall.
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "stage") return cleanaway::staging::StageProductInstall().ok ? 0 : 1;
  if (command == "registry") {
    for (const RootKey& k : kKeys) DumpKey(k.root, k.name, k.path);
    DumpServiceState();
    return 0;
  }
  if (command == "launches") {
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog()) {
      std::printf("%s %s (result %ld) in %s", r.call.c_str(), r.command_line.c_str(), r.result, r.directory.c_str());
      for (const auto& [key, value] : r.context) std::printf(" %s=%s", key.c_str(), value.c_str());
      std::printf("\n");
    }
    return 0;
  }
  if (command == "system") {
    for (const lumaro::SystemRecord& r : lumaro::SystemLog()) {
      std::printf("%s %s", r.facility.c_str(), r.call.c_str());
      for (const std::string& a : r.arguments) std::printf(" \"%s\"", a.c_str());
      std::printf(" -> %ld\n", r.result);
    }
    return 0;
  }
  // The service comes first; if it cannot be added, && leaves the printer and driver alone.
  if (command == "reinstall")
    return cleanaway::staging::AddIoService() && cleanaway::staging::AddPrinterWithDriver(cleanaway::staging::kPrinter)
               ? 0
               : 1;
  std::fprintf(stderr, "usage: cleanaway_demo stage|registry|launches|system|reinstall\n");
  return 64;
}
