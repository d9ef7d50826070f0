// Cancelling a print job the toolbox watches, by the system's family: on the
// NT family through the spooler (the printer paused, the job deleted, the
// printer resumed on every path); on 9x by setting the event
// "CancelJob <printer> <job>" that the printing process made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/wintypes.h"

namespace carepanel {

// `version` is GetVersion's answer (top bit set on 9x). False when the
// printer could not be opened, the delete was refused, or on 9x no process
// made the event; a job already gone counts as cancelled.
bool CancelPrintJob(const std::u16string& printer, std::uint32_t jobId, DWORD version);

}  // namespace carepanel
