// The device manager program's command line, compared in upper case: "/H"
// anywhere asks it to end by itself after the last client has left, "/P"
// and a number is its port (16 bits, 0 when none).
#pragma once

#include <string>

#include "platform/windows.h"

namespace devwatch {

struct CommandOptions {
  bool auto_close = false;
  WORD port = 0;
};

// `arguments` is the command line after the program's name.
CommandOptions ParseCommandOptions(const std::string& arguments);
// The arguments of a whole command line: what follows its first word (a
// quoted program path, or the text up to the first blank).
std::string ArgumentsOf(const std::string& command_line);

}  // namespace devwatch
