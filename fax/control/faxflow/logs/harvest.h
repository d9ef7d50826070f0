// Taking the PC fax queue's finished events into the logs, and the tick of
// fax control that does it.
#pragma once

#include "fax/control/faxflow/logs/fclog.h"

namespace faxflow {

// Harvests the receive queue (1) into "recv.log" or the log queue (2) into
// "send.log"; `taken` counts the entries logged. 0, -7 or -10. Entries that
// cannot be read or carry another event type stay in the queue, skipped.
LONG HarvestQueue(DWORD queue, int& taken);

// Whether finished events are taken from the queue (the registry's
// "CASFlag" without bit 1, or -1); read when fax control starts.
void ReadHarvestSwitch();
// The next tick harvests both queues whatever their counters say.
void SetLogRefresh();

}  // namespace faxflow

extern "C" FAXFLOW_LOG_API LONG LogTimerTick();
