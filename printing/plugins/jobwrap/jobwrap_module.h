// The library's own module: its handle, kept at process attach, and the
// directory it was loaded from.
#pragma once

#include <string>

namespace jobwrap {
// The Windows path of the directory of this library ("C:\\...\\Lumaro").
std::string ModuleDirectory();
}  // namespace jobwrap
