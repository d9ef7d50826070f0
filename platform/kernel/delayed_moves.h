// Moves and deletions kept for the next system start (internal to platform).
#pragma once

#include "platform/base/wintypes.h"

namespace lumaro {
// Appends the pair to the pending operations; a null or empty target deletes.
BOOL ScheduleMoveAtRestart(LPCSTR existing, LPCSTR target);
}  // namespace lumaro
