// The start of a program and the finding of its main window.
#include "viewer/docscope/copyto/program_start.h"

#include <vector>

namespace docscope {

namespace {

constexpr const char* kWaitSection = "COPYTO.WaitTime";

BOOL CALLBACK TakeFirstVisible(HWND hwnd, LPARAM found) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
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

HWND StartProgramWindow(const std::string& program_path, const std::string& ini) {
  std::vector<char> command_line(program_path.begin(), program_path.end());
  command_line.push_back('\0');
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcess(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return nullptr;
  const UINT wait_seconds = GetPrivateProfileInt(kWaitSection, "AppLaunchWaitTime", 20, ini.c_str());
  WaitForInputIdle(started.hProcess, wait_seconds * 1000);
  Sleep(GetPrivateProfileInt(kWaitSection, "AppLaunchAddTime", 0, ini.c_str()));
  Sleep(GetPrivateProfileInt(kWaitSection, CopyToProgramKey(program_path).c_str(), 0, ini.c_str()));
  HWND main_window = nullptr;
  EnumThreadWindows(started.dwThreadId, TakeFirstVisible, reinterpret_cast<LPARAM>(&main_window));
  CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  return main_window;
}

}  // namespace docscope
