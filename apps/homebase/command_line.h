// The program's switches: only a command line whose one argument is "-x"
// or "-a", in any case, switches; anything else ("-x2", "-a -x", nothing)
// is a normal start.
#pragma once

#include <string>

namespace homebase {

enum class StartSwitch { kNormal, kShutdown, kOnDemand };

// `command_line` is the raw line, the program's name first.
StartSwitch ParseStartSwitch(const std::string& command_line);

}  // namespace homebase
