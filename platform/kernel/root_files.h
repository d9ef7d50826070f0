// Files the kernel layer keeps below the system root (internal to platform).
#pragma once

#include <string>

namespace lumaro {

// Host path of `relative` ("kernel/clock") below `root`, its parent folders made.
std::string RootFilePath(const std::string& root, const std::string& relative);

// A file name for an object name: case kept, anything but letters, digits and
// "._-" written as %XX, so every name maps to one plain file name. Empty when
// the name is too long to be a file name.
std::string ObjectFileName(const std::string& name);

}  // namespace lumaro
