#include "printing/common/cs_process.h"

#include <vector>

#include "platform/windows.h"
#include "printing/common/cs_strings.h"

namespace {

struct WindowSearch {
  DWORD processId;
  bool found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  search->found = true;
  return FALSE;
}

// Ready for input: the program shows a top-level window, or it has ended.
bool ReadyForInput(const PROCESS_INFORMATION& process) {
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) return true;
  WindowSearch search{process.dwProcessId, false};
  EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

extern "C" std::int32_t CSCreateProcess(const char16_t* commandLine, std::int32_t show, std::int32_t waitMs) {
  if (commandLine == nullptr || commandLine[0] == 0) return kCSCreateProcessFailed;
  std::vector<char> line(static_cast<std::size_t>(CSiStrlen(commandLine)) + 1);
  CSiChar2Char(line.data(), commandLine);
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = 0x00000001;  // STARTF_USESHOWWINDOW
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return kCSCreateProcessFailed;
  std::int32_t result = 0;
  if (waitMs != 0) {
    DWORD start = GetTickCount();
    while (!ReadyForInput(process)) {
      if (waitMs > 0 && GetTickCount() - start >= static_cast<DWORD>(waitMs)) {
        result = kCSCreateProcessTimedOut;
        break;
      }
      Sleep(10);
    }
  }
  CloseHandle(process.hProcess);
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  return result;
}
