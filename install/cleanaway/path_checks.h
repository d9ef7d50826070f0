// Whether a path taken from outside (a command line, the registry) may be
// used to delete or move files.
#pragma once

#include <string>

namespace cleanaway {

// An absolute drive path ("C:\...") with at least one name below the root,
// and no empty, "." or ".." part that could climb back out.
bool PlainAbsolutePath(const std::string& path);

}  // namespace cleanaway
