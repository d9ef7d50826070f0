// Process-wide state of the library.
#pragma once

namespace bandmill {

// Set on systems whose polygon sets carry 16-bit point counts.
bool OldSystemPointCounts();
void SetOldSystemPointCounts(bool old);

// Process attach: restarts the profiling stopwatch when profiling is on.
void AttachProcess();

}  // namespace bandmill
