#include "printing/common/profiling_switch.h"

namespace basekit_internal {

bool ProfilingEnabled() {
  // Profiling is off until the machine-wide store can switch it on.
  return false;
}

}  // namespace basekit_internal
