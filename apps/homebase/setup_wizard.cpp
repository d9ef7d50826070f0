// The first run's setup wizard, started and waited for.
#include "apps/homebase/setup_wizard.h"

#include "platform/windows.h"
#include "props/routineset/routineset.h"

namespace homebase {

bool RunProgramOfKeyAndWait(const char* key) {
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // On success both handles in info belong to this function, which closes them after the wait.
  if (!WinexecCreateProcess(key, nullptr, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                            &info))
    return false;
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(info.hProcess);
  if (info.hThread) CloseHandle(info.hThread);
  // The exit code is not read, so true means only that the program started and has ended.
  return true;
}

}  // namespace homebase
