// The pending file operations of the next system start, kept as the system
// keeps them: a REG_MULTI_SZ of (source, target) pairs, each path behind the
// "\??\" prefix, an empty target for a deletion, ended by an empty string.
#include "platform/kernel/delayed_moves.h"

#include <string>
#include <vector>

#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/system_log.h"

namespace {

constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPending = "PendingFileRenameOperations";
constexpr const char* kPrefix = "\\??\\";

std::vector<std::string> ReadPending(HKEY key) {
  std::vector<std::string> items;
  DWORD type = 0, size = 0;
  if (RegQueryValueEx(key, kPending, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_MULTI_SZ)
    return items;
  std::string data(size, '\0');
  if (RegQueryValueEx(key, kPending, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
    return items;
  data.resize(size);
  // Pairs up to the closing empty string; a target may itself be empty.
  std::size_t at = 0;
  while (at < data.size()) {
    std::size_t end = data.find('\0', at);
    if (end == std::string::npos) end = data.size();
    items.push_back(data.substr(at, end - at));
    at = end + 1;
    if (items.size() % 2 == 1 && items.back().empty()) {
      items.pop_back();
      break;
    }
  }
  if (items.size() % 2 == 1) items.push_back("");
  return items;
}

std::string Unprefixed(const std::string& path) {
  return path.rfind(kPrefix, 0) == 0 ? path.substr(std::string(kPrefix).size()) : path;
}

}  // namespace

namespace lumaro {

BOOL ScheduleMoveAtRestart(LPCSTR existing, LPCSTR target) {
  if (!existing || !*existing) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kSessionManager, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::vector<std::string> items = ReadPending(key);
  items.push_back(kPrefix + FullWindowsPath(existing));
  items.push_back(target && *target ? kPrefix + FullWindowsPath(target) : std::string());
  std::string data;
  for (const std::string& item : items) data += item + '\0';
  data += '\0';
  LONG rc = RegSetValueEx(key, kPending, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()), data.size());
  RegCloseKey(key);
  AppendSystemRecord({"files", "MoveFileEx", {items[items.size() - 2], items.back(), "MOVEFILE_DELAY_UNTIL_REBOOT"},
                      rc == ERROR_SUCCESS ? TRUE : FALSE});
  if (rc != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(rc));
    return FALSE;
  }
  return TRUE;
}

void RestartForTest() {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  const std::vector<std::string> items = ReadPending(key);
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    const std::string from = Unprefixed(items[i]), to = Unprefixed(items[i + 1]);
    if (to.empty()) {
      if (!DeleteFile(from.c_str())) RemoveDirectory(from.c_str());
    } else {
      MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    }
  }
  RegDeleteValue(key, kPending);
  RegCloseKey(key);
}

}  // namespace lumaro
