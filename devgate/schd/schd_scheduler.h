// The scheduler's pending-work mask: a module whose work failed while the
// device was busy sets its bit, and the manager program's timer later sends
// module message 10 to the modules whose bits are set.
#pragma once

#include "platform/windows.h"

namespace devgate {

// Ors `mask` into the pending-work mask of all processes; answers `mask`.
DWORD VdiRequestWork(DWORD mask);
// The mask as it stands (0 before attach).
DWORD PendingWork();

}  // namespace devgate
