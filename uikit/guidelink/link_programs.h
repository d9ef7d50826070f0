// Starting the programs of links: the program path quoted, the working
// directory taken from the program's own path, nothing through a shell.
#pragma once

#include <string>

#include "platform/windows.h"

namespace guidelink {

// The longest command line a link starts; a longer one is refused whole.
inline constexpr std::size_t kCommandLineMax = 1299;
inline constexpr DWORD kWaitMilliseconds = 30000;

// The program in quotes (as it stands when the link already quoted it), so
// a path with blanks stays one argument.
std::string QuotedProgram(const std::string& program);
// The drive and directory of a path (up to its last backslash; a drive's
// root keeps its backslash); empty when it has none.
std::string DirectoryPart(const std::string& path);
// The same without the drive ("\dir" of "C:\dir\x.exe").
std::string DirectoryWithoutDrive(const std::string& path);

// Starts the command line as a new process in the short form of the
// program's directory; with `wait`, waits up to 30 seconds for it to end.
// True once it has started.
bool StartLinkProgram(const std::string& program, const std::string& command_line, bool wait);

}  // namespace guidelink
