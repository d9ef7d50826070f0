#include "printing/common/profiling_switch.h"

#include "platform/windows.h"
#include "printing/common/per_cis.h"

namespace basekit_internal {

bool ProfilingEnabled() {
  // The machine-wide word "Profiling" switches profiling on, read once per process.
  static const bool enabled = GetPrivateProfileInt("Common", "Profiling", 0, kStoreFile) != 0;
  return enabled;
}

}  // namespace basekit_internal
