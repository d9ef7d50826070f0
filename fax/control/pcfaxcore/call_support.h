// Steps shared by the exported calls: the moment now in packed form, the
// change of a task's date and time, and queuing a new task with its control
// file. Callers hold the queue mutex.
#pragma once

#include <optional>

#include "fax/control/pcfaxcore/control_file.h"
#include "fax/control/pcfaxcore/queue_records.h"

namespace pcfaxcore {

inline constexpr DWORD kTaskQueueNumber = 0;
inline constexpr DWORD kReceiveQueueNumber = 1;
inline constexpr DWORD kLogQueueNumber = 2;
inline bool KnownQueue(DWORD queue) { return queue < 3; }

struct PackedMoment {
  WORD date = 0;
  WORD time = 0;
};
PackedMoment PackedNow();

// Sets the task's date and/or time in the index, the task queue file and its
// control file (date at 6, time at 4); 0, -514 or -512 with nothing changed.
LONG SetTaskMoment(WORD handle, std::optional<WORD> date, std::optional<WORD> time);

// Takes a handle, appends the task entry (status 1, dial count 0), saves the
// task queue and writes the control file; on failure nothing stays. The
// handle, or -512.
LONG QueueNewTask(const ControlFile& file);

// Removes an entry again after a later step failed, saving its queue.
void WithdrawEntry(DWORD queue, WORD handle);

}  // namespace pcfaxcore
