#include "platform/kernel/win_help.h"

#include <cstdint>
#include <string>

#include "platform/kernel/launch_log.h"
#include "platform/kernel/process_start.h"
#include "platform/kernel/shell_associations.h"

namespace {

// The (control, context) pairs of a context-menu request, up to the zero
// control that ends them.
std::string ContextMenuPairs(ULONG_PTR data) {
  std::string pairs;
  const auto* ids = reinterpret_cast<const std::uint32_t*>(data);
  for (int i = 0; ids != nullptr && ids[2 * i] != 0 && i < 1024; ++i) {
    if (!pairs.empty()) pairs += ',';
    pairs += std::to_string(ids[2 * i]) + ":" + std::to_string(ids[2 * i + 1]);
  }
  return pairs;
}

}  // namespace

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
  if (command == HELP_CONTEXTMENU) record.context.emplace_back("pairs", ContextMenuPairs(data));
  AppendLaunchRecord(record);
  return ok;
}
