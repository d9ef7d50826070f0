#include "platform/kernel/win_help.h"

#include <string>

#include "platform/kernel/launch_log.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/shell_associations.h"

BOOL WinHelp(HWND window, LPCSTR help_file, UINT command, ULONG_PTR data) {
  using namespace lumaro;
  std::string file = help_file ? help_file : "";
  std::string line;
  BOOL ok = TRUE;
  StartedProgram started;
  if (command != HELP_QUIT) {
    // The window part ("file.hlp>main") names no file.
    std::string viewer = AssociatedCommand(file.substr(0, file.find('>')), "open");
    if (file.empty() || viewer.empty()) {
      ok = FALSE;
    } else {
      line = CommandForTarget(viewer, file);
      ok = StartProgram(line, nullptr, nullptr, started) ? TRUE : FALSE;
      if (ok) ReapWhenEnded(started.pid);
    }
  }
  LaunchRecord record = RecordOfStart("WinHelp", ok, line, started);
  record.context = {{"file", file},
                    {"command", std::to_string(command)},
                    {"data", std::to_string(data)},
                    {"window", std::to_string(window.Value())}};
  AppendLaunchRecord(record);
  return ok;
}
