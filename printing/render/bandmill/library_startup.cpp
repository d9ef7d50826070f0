// What the library does when a process loads it.
#include "printing/common/cs_profiling.h"
#include "printing/render/bandmill/library_state.h"

namespace bandmill {

// The Linux build reports a current system, so the old-system flag stays
// clear unless a test sets it; the process stopwatch starts afresh.
void AttachProcess() {
  if (CSQXAWatch* watch = CSQXAGetWatch()) {
    watch->Stop();
    watch->Reset();
    watch->Start();
  }
}

}  // namespace bandmill
