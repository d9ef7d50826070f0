// The process's module table (internal to platform): what the module loader
// knows of each module, shared with the resource functions.
#pragma once

#include <string>

#include "platform/base/wintypes.h"

namespace lumaro {

struct ModuleFiles {
  std::string real_path;     // the module's file on the host, symbolic links resolved
  std::string windows_path;  // its Windows path below the root
};

// The files of a live module (the program for a null handle); false otherwise.
bool ModuleFilesOf(HMODULE module, ModuleFiles& out);

}  // namespace lumaro
