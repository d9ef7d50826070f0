// The module a scan for a caller reports its end to. Only a module of the
// program directory is loaded: the name comes from another process, and
// loading a module runs its code in this long-lived one.
#pragma once

#include <string>

#include "apps/devwatch/command_records.h"
#include "platform/windows.h"

namespace devwatch {

// The completion entry: (extra data, its length, page count, scan file, status).
using ScanDoneEntry = void (*)(LPVOID extra, WORD length, int pages, LPCSTR file, LONG status);

// The full Windows path of `name` when it lies inside `program_directory`
// (a name without a drive or root is taken from there); empty otherwise.
std::string ResolveCompletionModule(const std::string& name, const std::string& program_directory);

// Loads the job's module from the program directory, calls its entry and
// frees it. False when the module is refused or cannot be loaded, or has
// no such entry; the caller then deletes the scan file.
bool CallCompletionEntry(ScanJob& job, int pages, LONG status, const std::string& program_directory);

}  // namespace devwatch
