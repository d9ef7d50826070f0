// The fuzz targets read files from memory only; no path reaches the system root.
#include "printing/printcore/driver_directory.h"

namespace printcore_internal {
std::string Narrow(const char16_t*) { return {}; }
std::string CapabilityFileHostPath(const char16_t*) { return {}; }
}  // namespace printcore_internal
