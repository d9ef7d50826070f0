// Ending the suite's programs: the main program through its "-x" switch,
// the others by posting WM_QUIT to their windows.
#include <string>

#include "install/cleanaway/system_removal.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process_open.h"
#include "platform/kernel/processes.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace cleanaway {
namespace {

constexpr DWORD kSynchronize = 0x00100000;
constexpr DWORD kMainProgramWaitMs = 2000;
constexpr DWORD kMainProgramGraceMs = 5000;
constexpr DWORD kCloseWaitMs = 2000;

}  // namespace

void ShutDownMainProgram() {
  const UninstState& s = State();
  if (!s.install_dir_usable) return;
  // Quoted: the path holds the blank of "Program Files", where an unquoted
  // line would split and name another program.
  std::string command = "\"" + s.install_dir + "\\bin\\homebase.exe\" -x";
  const std::string directory = s.install_dir + "\\bin";
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                     &info))
    return;
  if (WaitForSingleObject(info.hProcess, kMainProgramWaitMs) != WAIT_FAILED) Sleep(kMainProgramGraceMs);
  CloseHandle(info.hProcess);
}

void CloseWindowByClass(const char* window_class) {
  HWND window = FindWindow(window_class, nullptr);
  if (!window) {
    WriteUninstLog(Format("Unable to close window %lX", 0ul));
    return;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  HANDLE process = OpenProcess(kSynchronize, FALSE, pid);
  PostMessage(window, WM_QUIT, 0, 0);
  const DWORD wait = process ? WaitForSingleObject(process, kCloseWaitMs) : WAIT_FAILED;
  if (process) CloseHandle(process);
  const unsigned long id = window.Value();
  if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED)
    WriteUninstLog(Format("Closed window %lX in process %lX", id, static_cast<unsigned long>(pid)));
  else
    WriteUninstLog(Format("Unable to close window %lX", id));
}

void CloseSuitePrograms() {
  WriteUninstLog("Closing printer applications");
  struct Program {
    const char* log;
    const char* window_class;
  };
  // The main program's window is of class "QXLStartClass05"; the log keeps its shorter name.
  for (const Program& p : {Program{"Closing devwatch.exe", "devwatch"},
                           Program{"Closing QXLTRYWNDCLASS05", "QXLTRYWNDCLASS05"},
                           Program{"Closing SDDmlchideWClass", "SDDmlchideWClass"},
                           Program{"Closing QXLStartClass", "QXLStartClass05"}}) {
    WriteUninstLog(p.log);
    CloseWindowByClass(p.window_class);
  }
}

}  // namespace cleanaway
