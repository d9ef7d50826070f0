// Where the product is installed (D): found from the engine's command line or
// the export's text, and checked before any step builds a path from it.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace cleanaway {

// The text after the first "-c" of the command line, without a leading and a
// trailing double quote, cut after its last backslash, without that
// backslash: the directory of the file named there. Empty without "-c" or
// without a backslash in its text. At most 260 characters.
std::string InstallDirFromCommandLine(const std::string& command_line);
// The export's text as a directory: a trailing backslash removed, at most 260 characters.
std::string InstallDirFromText(const std::string& text);

// Finds D as the exports do, logs "Target Directory: ..." and returns it.
std::string DetermineInstallDir(DWORD value1, DWORD value2, LPCSTR text);

// Whether every file step may build paths from D: an absolute drive path with
// at least one folder below the drive's root, no "." or ".." in it, an
// existing directory holding Data\InstInfo.ini. With an empty or wrong D each
// product path would begin at the drive's root, where nothing may be deleted.
bool UsableInstallDir(const std::string& dir);

// DetermineInstallDir, then the check (a directory the first export found
// usable stays so while it exists); stores both in the state and logs a
// directory that is refused.
void SetUpInstallDir(DWORD value1, DWORD value2, LPCSTR text);

}  // namespace cleanaway
