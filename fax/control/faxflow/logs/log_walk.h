// Walking a log view through its 30-entry window, and finding an entry by
// its record number, in a log file opened for the step.
#pragma once

#include <cstdint>

#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_file.h"

namespace faxflow {

// The walk's next valid entries: 0, -1 at the end, -3 when the file changed
// since the walk began.
LONG WalkLogView(LogFile& file, LogView& view, FCLogEntry* entries, WORD capacity, WORD* count);

// The entry with that record number, deleted or not, and its index; -2 when
// it is not in the file.
LONG FindLogEntry(LogFile& file, LogView& view, LONG record_number, FCLogEntry& entry, std::uint32_t& index);

// The newest valid entry of a device job number, searched from the end;
// its index, or -1 when none.
LONG NewestEntryOfJob(LogFile& file, DWORD job, FCLogEntry& found);

}  // namespace faxflow
