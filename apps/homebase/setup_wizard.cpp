// The first run's setup wizard, started and waited for.
#include "apps/homebase/setup_wizard.h"

#include "devgate/devgate_utils.h"
#include "platform/windows.h"

namespace homebase {

bool RunProgramOfKeyAndWait(const char* key) {
  char line[521] = "";
  if (!BuildWinexecCmdLine(line, sizeof line, key, "")) return false;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcess(nullptr, line, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &info))
    return false;
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(info.hProcess);
  if (info.hThread) CloseHandle(info.hThread);
  return true;
}

}  // namespace homebase
