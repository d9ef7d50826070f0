// The launch log: every program start, shell request, help request and beep
// of any process of the root, in the order they happened, so that tests see
// what would have been opened or sounded without a screen or outside
// programs. Kept below the root ("kernel/launch-log"), one record a line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

struct LaunchRecord {
  std::string call;                    // "CreateProcess", "WinExec", "ShellExecute", "WinHelp", "MessageBeep"
  long result = 0;                     // what the call answered
  std::string program;                 // Windows path of the program started; the name asked for when none was
  std::vector<std::string> arguments;  // the program's argv, split by the Windows rules
  std::string directory;               // the working directory it was started in
  std::string command_line;            // the raw command line it was given
  // What else the call was asked: "verb", "file", "parameters" (ShellExecute),
  // "file", "command", "data", "window" (WinHelp), "type" (MessageBeep),
  // "show" (WinExec, CreateProcess with STARTF_USESHOWWINDOW).
  std::vector<std::pair<std::string, std::string>> context;

  // The context value of `key`, empty when there is none.
  PLATFORM_API std::string Context(const std::string& key) const;
};

PLATFORM_API void AppendLaunchRecord(const LaunchRecord& record);
PLATFORM_API std::vector<LaunchRecord> LaunchLog();

// The same record form in a file of the caller's (the harness's recording
// program keeps what it was started with this way).
PLATFORM_API bool AppendLaunchRecordTo(const std::string& host_path, const LaunchRecord& record);
PLATFORM_API std::vector<LaunchRecord> ReadLaunchRecords(const std::string& host_path);

}  // namespace lumaro
