// The programs of the Copy To list: windows, [COPYTO.Include] values, short paths.
#include "viewer/docscope/copyto/program_list.h"

#include <cstring>

namespace docscope {

namespace {

constexpr const char* kAppPathsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
// Room for a path and its terminator.
constexpr std::size_t kPathRoom = MAX_PATH;

bool IsExistingFile(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string AppPathOf(const std::string& name) {
  HKEY key{};
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, (kAppPathsKey + name).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return {};
  char value[kPathRoom] = "";
  DWORD size = sizeof value - 1, type = 0;
  const LONG read = RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  return std::string(value, strnlen(value, std::min<std::size_t>(size, sizeof value - 1)));
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM out) {
  std::string title = ListedWindowTitle(window);
  if (!title.empty()) reinterpret_cast<std::vector<TitledWindow>*>(out)->push_back({window, std::move(title)});
  return TRUE;
}

}  // namespace

std::string ShortFormOf(const std::string& path) {
  char short_path[kPathRoom] = "";
  const DWORD length = GetShortPathName(path.c_str(), short_path, sizeof short_path);
  if (length == 0 || length >= sizeof short_path) return path;
  return short_path;
}

std::optional<std::string> ResolveIncludedProgram(const std::string& value) {
  if (value.empty()) return std::nullopt;
  std::string path = value.substr(0, kPathRoom - 1);
  if (path.find('.') == std::string::npos) {
    // ".EXE" and the terminator must fit the path's 260 bytes.
    if (path.size() + 4 >= kPathRoom) return std::nullopt;
    path += ".EXE";
  }
  if (IsExistingFile(path)) return ShortFormOf(path);
  const std::string registered = AppPathOf(path);
  if (!registered.empty() && IsExistingFile(registered)) return ShortFormOf(registered);
  return std::nullopt;
}

std::vector<std::string> IncludedProgramValues(const std::string& ini) {
  char keys[256] = {};
  const DWORD length = GetPrivateProfileString("COPYTO.Include", nullptr, "", keys, sizeof keys, ini.c_str());
  std::vector<std::string> values;
  for (std::size_t at = 0; at < length && at < sizeof keys && keys[at];) {
    const std::string key(keys + at, strnlen(keys + at, sizeof keys - at));
    at += key.size() + 1;
    char value[kPathRoom] = "";
    GetPrivateProfileString("COPYTO.Include", key.c_str(), "", value, sizeof value, ini.c_str());
    values.emplace_back(value);
  }
  return values;
}

std::string ListedWindowTitle(HWND window) {
  if (!IsWindowVisible(window) || GetParent(window)) return {};
  char title[128] = "";
  GetWindowText(window, title, sizeof title);
  return title;
}

std::vector<TitledWindow> ListedTopLevelWindows() {
  std::vector<TitledWindow> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::string ProgramOfWindow(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  return process_id ? ProgramOfProcess(process_id) : std::string();
}

}  // namespace docscope
