// Timing of spool writes: one averaged stopwatch slot, written out as one log
// line per page when the process has profiling switched on.
#pragma once

namespace bandmill {

void ProfileSpoolWriteStart();
void ProfileSpoolWriteStop();
void ProfilePageEnd();

}  // namespace bandmill
