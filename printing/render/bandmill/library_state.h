// Process-wide state of the library.
#pragma once

namespace bandmill {

// Set on systems whose polygon sets carry 16-bit point counts.
bool OldSystemPointCounts();
void SetOldSystemPointCounts(bool old);

// Whether the system reports a complex clip region for a device context.
// The graphics driver never hands one to the drawing entries, so no query is
// made unless a test installs one.
using ComplexClipQuery = bool (*)(void* deviceContext);
ComplexClipQuery GetComplexClipQuery();
void SetComplexClipQuery(ComplexClipQuery query);

// Process attach: restarts the profiling stopwatch when profiling is on.
void AttachProcess();

}  // namespace bandmill
