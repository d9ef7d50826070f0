// Process-wide state of the library.
#pragma once

namespace bandmill {

// Set on systems whose polygon sets carry 16-bit point counts.
bool OldSystemPointCounts();
void SetOldSystemPointCounts(bool old);

}  // namespace bandmill
