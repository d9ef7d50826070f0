// Loading the queue (the queue directory from the registry, the index built
// from the queue files), unloading it, and the event handles.
#pragma once

#include "platform/base/wintypes.h"

namespace pcfaxcore {

// 0, or -7 with nothing written and no queue loaded.
LONG LoadQueue();
void UnloadQueue();
// Builds the index again from the queue files (after a holder of the mutex
// died); false leaves no queue loaded.
bool RebuildIndex();
// The next free event handle, 1..32767; handles still in a queue are passed over.
WORD TakeHandle();

}  // namespace pcfaxcore
