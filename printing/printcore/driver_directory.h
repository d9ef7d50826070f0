// Where capability files and other printer files are found.
#pragma once

#include <string>

namespace printcore_internal {

// UTF-16 text as UTF-8.
std::string Narrow(const char16_t* text);
// Host path of a capability file name: "~" followed by an absolute Windows
// path, or a name in the printer driver directory. Empty for a null name.
std::string CapabilityFileHostPath(const char16_t* fileName);

}  // namespace printcore_internal
