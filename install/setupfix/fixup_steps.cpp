// The steps of the fix-up program over the registry, the spooler, the
// profile and the shell.
#include "install/setupfix/fixup_steps.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/processes.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/registry.h"
#include "platform/print/spooler_ansi.h"
#include "platform/shell/registry_tree_calls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace setupfix {
namespace {

constexpr DWORD kPollMs = 3000;
constexpr DWORD kCommandLineBytes = 1024;
constexpr DWORD kFirstEnumBytes = 672;
constexpr UINT kBroadcastTimeoutMs = 10000;
constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH;  // 11

std::optional<FoundPrinter> FindPrinter(const std::string& name) {
  std::vector<BYTE> buffer(kFirstEnumBytes);
  DWORD needed = 0, returned = 0;
  while (!EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed,
                        &returned)) {
    // Native records are larger than the 32-bit ones the first size was made for.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return std::nullopt;
    buffer.resize(needed);
  }
  const auto* infos = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
  for (DWORD i = 0; i < returned; ++i) {
    if (infos[i].pPrinterName && strcasecmp(infos[i].pPrinterName, name.c_str()) == 0)
      return FoundPrinter{infos[i].pPrinterName, infos[i].pPrintProcessor ? infos[i].pPrintProcessor : "",
                          infos[i].pPortName ? infos[i].pPortName : ""};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRegistryCommandLine(const std::string& key_path) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char buffer[kCommandLineBytes + 1] = {};
  DWORD type = 0, size = kCommandLineBytes;
  const LONG rc = RegQueryValueEx(key, "CommandLine", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return std::nullopt;
  return std::string(buffer, strnlen(buffer, kCommandLineBytes));
}

void WaitForService(const std::string& service) {
  const std::string path = "System\\CurrentControlSet\\Services\\" + service;
  for (;;) {
    HKEY key;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return;
    }
    Sleep(kPollMs);
  }
}

FoundPrinter WaitForPrinter(const std::string& name) {
  for (;;) {
    const std::optional<FoundPrinter> found = FindPrinter(name);
    Sleep(kPollMs);
    if (found) return *found;
  }
}

void MakeDefaultPrinter(const FoundPrinter& printer) {
  const std::string device = printer.name + "," + printer.print_processor + "," + printer.port;
  WriteProfileString("windows", "device", device.c_str());
  DWORD_PTR result = 0;
  static const char kSection[] = "windows";
  SendMessageTimeout(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kSection), SMTO_NORMAL,
                     kBroadcastTimeoutMs, &result);
}

void MoveAndOpenShortcut(const std::string& from, const std::string& to) {
  MoveFileEx(from.c_str(), to.c_str(), kMoveFlags);
  ShellExecute(HWND(), "open", to.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void DeleteNamedValue(const std::string& key_and_value) {
  const std::size_t slash = key_and_value.rfind('\\');
  if (slash == std::string::npos) return;
  SHDeleteValue(HKEY_LOCAL_MACHINE, key_and_value.substr(0, slash).c_str(), key_and_value.substr(slash + 1).c_str());
}

}  // namespace setupfix
