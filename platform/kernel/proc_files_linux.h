// What /proc tells of a process of the host (internal to platform): its
// environment, program file, threads and mapped files. Each answer is empty
// when the process has gone or keeps it from this one.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lumaro {

// The file /proc/<pid>/<name> whole, read with plain reads (a stream throws
// when the process goes away in the middle of the read).
std::string ReadProcFile(pid_t pid, const char* name);
// The IDs of the host's processes, in /proc's order.
std::vector<pid_t> ProcProcessIds();
// The real path of the process's program file.
std::string ProcExecutable(pid_t pid);
// The IDs of its threads, the first thread (ID `pid`) first, the rest ascending.
std::vector<pid_t> ProcThreadIds(pid_t pid);
// The real paths of the files it maps, each once, in address order.
std::vector<std::string> ProcMappedFiles(pid_t pid);

}  // namespace lumaro
