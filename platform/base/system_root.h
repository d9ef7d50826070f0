// The system root: the one directory below which everything that outlives a
// process is kept (drive folders, registry, INI files, shared areas, named
// objects, the window table, the simulated device). It is named by LUMARO_ROOT,
// else $XDG_DATA_HOME/lumaro, else ~/.local/share/lumaro. Object names are never
// global to the machine, so two roots never meet.
#pragma once

#include <string>

#include "platform/base/export.h"

namespace lumaro {

inline constexpr const char* kRootVariable = "LUMARO_ROOT";

// The root's absolute path, read from the environment on every call (a test
// process may switch roots between cases).
PLATFORM_API std::string SystemRootDirectory();

}  // namespace lumaro

namespace lumaro {

// The drive folders of a root: drive C is the folder "c" below it. These are the
// Windows paths of the directories the suite finds there.
inline constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
inline constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";
inline constexpr const char* kProgramDirectory = "C:\\Program Files\\Lumaro";

// Creates the root's drive folders (Windows, system and program directories)
// when they are missing. Returns false when a folder cannot be made.
PLATFORM_API bool PrepareSystemRoot(const std::string& root);

// Host path below `root` of a Windows path on one of the prepared folders, in
// the exact case given (the case-insensitive lookup belongs to the path layer).
PLATFORM_API std::string RootHostPath(const std::string& root, const std::string& windows_path);

}  // namespace lumaro
