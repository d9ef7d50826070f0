// Starting a program, shared by the start functions, the shell and the help
// viewer stand-in (internal to platform): the program found as Windows
// finds it, spawned with its arguments and raw command line, and what was
// started recorded for the launch log.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/kernel/launch_log.h"

namespace lumaro {

struct StartedProgram {
  pid_t pid = -1;
  DWORD error = 0;                     // when the start failed
  std::string program;                 // Windows path of the program, or the name asked for
  std::vector<std::string> arguments;  // as the program gets them
  std::string directory;               // its working directory (Windows path)
};

// The host file of a program name: with a path through the adapter, else in
// the program, current, system and Windows directories; ".exe" added when
// the name has no extension. Empty with `error` set when there is none.
std::string FindProgram(const std::string& name, DWORD& error);

// Starts the program of a command line (or `application`, when given) in
// `directory` (the caller's working directory when null).
bool StartProgram(const std::string& command_line, LPCSTR application, LPCSTR directory, StartedProgram& out);

// For a started program nobody waits for: reaped when it ends, in the background.
void ReapWhenEnded(pid_t pid);

// The launch log's record of a start.
LaunchRecord RecordOfStart(const char* call, long result, const std::string& command_line,
                           const StartedProgram& started);

}  // namespace lumaro
