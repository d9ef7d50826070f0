// What the Copy To list shows of a program file: its name from its version
// resource and the shell, its small icon, and whether the settings exclude it.
#pragma once

#include <string>

#include "platform/windows.h"

namespace docscope {

// The version resource's "ProductName" of its first translation, else its
// "FileDescription"; empty without a version resource, a translation's
// table or a text. Values are read no further than their stated length.
std::string ProgramVersionName(const std::string& program_path);

// "%s (%s)" of the version name and the shell's name; without a version
// name the shell's name alone; without either, the path.
std::string FormatProgramDisplayName(const std::string& version_name, const std::string& shell_name,
                                     const std::string& program_path);

// The display name of a program file as the list shows it.
std::string ProgramDisplayName(const std::string& program_path);

// The shell's small icon of the file, else the standard application icon
// (never to be destroyed by the caller: `*owned` tells which it is).
HICON ProgramSmallIcon(const std::string& program_path, bool* owned);

// Whether [COPYTO.Exclude] of `ini` holds a non-empty value under the
// program's key.
bool IsExcludedProgram(const std::string& ini, const std::string& program_path);

}  // namespace docscope
