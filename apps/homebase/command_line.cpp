// The program's switches, compared as whole arguments.
#include "apps/homebase/command_line.h"

#include <strings.h>

#include "platform/windows.h"

namespace homebase {

// Splits the raw line into arguments and maps a lone switch to its start mode.
StartSwitch ParseStartSwitch(const std::string& command_line) {
  std::vector<std::string> args = lumaro::SplitCommandLine(command_line);
  // The program's name counts as an argument, so two means exactly one switch.
  if (args.size() != 2) return StartSwitch::kNormal;
  if (strcasecmp(args[1].c_str(), "-x") == 0) return StartSwitch::kShutdown;
  if (strcasecmp(args[1].c_str(), "-a") == 0) return StartSwitch::kOnDemand;
  return StartSwitch::kNormal;
}

}  // namespace homebase
