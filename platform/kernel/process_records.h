// The processes of the root, as the process-listing calls see them (Toolhelp
// here, the process status module "psapi.dll" beside the program): each
// process's ID, its parent's and its program's Windows path, its threads and
// the modules it has mapped.
//
// A process started through the platform (CreateProcess, WinExec,
// ShellExecute) gets a record below the root ("kernel/processes/<id>"),
// written by its starter before the start call returns, so that its parent
// is known even after the parent has ended (a launcher). Every other process
// whose environment names the root (a test's programs, the demo's) is listed
// with parent 0, and so is the caller. A record counts only while its process
// runs with the start time written in it, so an ended process (even killed)
// is gone, and a later one with the same ID is not taken for it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

namespace lumaro {

struct ProcessRecord {
  DWORD process_id = 0;
  DWORD parent_id = 0;       // the process of the root that started it; 0 otherwise
  std::string program;       // what GetModuleFileName(NULL) answers in that process
  std::uint64_t start_time = 0;  // the host's start time of the process (clock ticks since boot)
};

// The record file's bytes, little-endian:
//   0 "LPRC"   4 version (1)   8 process ID   12 parent ID   16 start time (64 bits)
//   24 program length   28 program (8-bit text, no terminator)
PLATFORM_API std::vector<std::uint8_t> ProcessRecordBytes(const ProcessRecord& record);
// Nothing when the bytes are no whole record.
PLATFORM_API std::optional<ProcessRecord> ParseProcessRecord(const std::vector<std::uint8_t>& bytes);

// Records a process this one has just started (internal to platform).
void RecordStartedProcess(pid_t pid, const std::string& host_program);

// The live processes of the root, by ID; stale records are removed.
PLATFORM_API std::vector<ProcessRecord> ListRootProcesses();
// One live process of the root.
PLATFORM_API std::optional<ProcessRecord> FindRootProcess(DWORD process_id);
// The IDs of a process's threads, its first thread (whose ID is the
// process's) first; empty when it has ended. They are the IDs
// GetWindowThreadProcessId answers.
PLATFORM_API std::vector<DWORD> ProcessThreadIds(DWORD process_id);
// The Windows paths of a process's modules: its program first, then the
// modules of the program and system directories it has mapped, in the order
// they lie in its memory.
PLATFORM_API std::vector<std::string> ProcessModulePaths(const ProcessRecord& process);

// The Windows path a program file is known by to GetModuleFileName: the
// entry of the program or system directory that is the file, else its path
// below the root, else a name in the program directory (internal to platform).
std::string ProgramWindowsPath(const std::string& real_path);

}  // namespace lumaro
