// The start of a program and the finding of its main window.
#include "viewer/docscope/copyto/program_start.h"

#include <vector>

#include "apps/keyhook/keyhook.h"
#include "viewer/docscope/copyto/program_list.h"
#include "viewer/docscope/copyto/program_start_launcher.h"

namespace docscope {

namespace {

constexpr const char* kWaitSection = "COPYTO.WaitTime";
constexpr const char* kBrowseSection = "COPYTO.Browse";
constexpr const char* kEscMessageName = "QXLEscMsg";
constexpr std::size_t kBrowseValueRoom = 256;
constexpr DWORD kEnablePoll = 50;

// A process handle closed on every path.
struct ProcessHandle {
  HANDLE handle = nullptr;
  ProcessHandle() = default;
  explicit ProcessHandle(HANDLE h) : handle(h) {}
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(ProcessHandle&& other) noexcept {
    std::swap(handle, other.handle);
    return *this;
  }
  ~ProcessHandle() {
    if (handle) CloseHandle(handle);
  }
};

// The start-up dialog of `window`'s program gets Esc inside the program; the
// window is kept when that enabled it again.
bool PressEscInto(HWND window, HANDLE process, DWORD wait_ms) {
  const UINT esc = RegisterWindowMessage(kEscMessageName);
  if (esc != 0 && InstallEscHook(window, esc)) {
    SendMessage(window, WM_NULL, 0, 0);
    SendMessage(window, esc, 0, 0);
    UninstallEscHook();
  }
  // A process that was idle once counts as idle at once, before it took the
  // keys: the window is also given the rest of the wait to come back.
  const DWORD start = GetTickCount();
  if (process) WaitForInputIdle(process, wait_ms);
  while (!IsWindowEnabled(window) && IsWindow(window) && GetTickCount() - start < wait_ms) {
    Sleep(kEnablePoll);
    if (!DispatchPendingMessages()) break;
  }
  return IsWindowEnabled(window) != FALSE;
}

}  // namespace

std::string CopyToProgramKey(const std::string& program_path) {
  const std::size_t slash = program_path.find_last_of("\\/:");
  std::string key = slash == std::string::npos ? program_path : program_path.substr(slash + 1);
  if (const std::size_t dot = key.rfind('.'); dot != std::string::npos) key.erase(dot);
  for (char& c : key) {
    if (c == ' ') c = '_';
  }
  return key;
}

bool StartCommandLine(const std::string& command_line, PROCESS_INFORMATION& started) {
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  started = PROCESS_INFORMATION{};
  return CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started) != FALSE;
}

HWND StartProgramWindow(const std::string& program_path, const std::string& ini) {
  PROCESS_INFORMATION started{};
  if (!StartCommandLine(program_path, started)) return nullptr;
  ProcessHandle process(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  const std::string key = CopyToProgramKey(program_path);
  const DWORD wait_ms = GetPrivateProfileInt(kWaitSection, "AppLaunchWaitTime", 20, ini.c_str()) * 1000;
  WaitForInputIdle(process.handle, wait_ms);
  Sleep(GetPrivateProfileInt(kWaitSection, "AppLaunchAddTime", 0, ini.c_str()));
  Sleep(GetPrivateProfileInt(kWaitSection, key.c_str(), 0, ini.c_str()));
  if (!CanIdentifyWindowPrograms()) return nullptr;

  HWND main_window = FirstVisibleWindowOfThread(started.dwThreadId);
  if (!main_window) {
    // A launcher: the program it started has the window.
    LaunchedProgram launched = FindLaunchedProgram(started.dwProcessId);
    if (launched.process_id != 0) {
      ProcessHandle child(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, launched.process_id));
      if (child.handle) WaitForInputIdle(child.handle, wait_ms);
      main_window = FirstVisibleWindowOfProcess(launched.process_id);
      process = std::move(child);
    }
  }
  if (!main_window) return nullptr;
  if (!IsWindowEnabled(main_window) && !PressEscInto(main_window, process.handle, wait_ms)) return nullptr;

  char rule[kBrowseValueRoom] = "";
  if (GetPrivateProfileString(kBrowseSection, key.c_str(), "", rule, sizeof rule, ini.c_str()) > 0)
    WaitByBrowseRule(ParseBrowseRule(rule), main_window);
  return main_window;
}

}  // namespace docscope
