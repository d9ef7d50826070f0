// The root clock: one clock for every process of a system root. GetTickCount,
// Sleep, timed waits, timers and the C time functions the suite calls all read
// it. It runs in real time until a test pins the date and time zone or runs it
// faster (a scale kept in the root), so that long waits pass in milliseconds
// while their order is kept across processes and threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

PLATFORM_API DWORD GetTickCount();
PLATFORM_API void Sleep(DWORD milliseconds);

namespace lumaro {

// Milliseconds of the root clock since an arbitrary origin, never wrapping;
// GetTickCount is its low 32 bits.
PLATFORM_API std::uint64_t RootClockMilliseconds();
PLATFORM_API std::int64_t RootClockNanoseconds();
// How many root-clock seconds pass per real second (1 unless a test set it).
PLATFORM_API double RootClockScale();

// The real time that `clock_ms` milliseconds of the root clock take, and the
// real (steady_clock, CLOCK_MONOTONIC) instant at which they will have passed
// from now: what a timed wait on a host primitive needs.
PLATFORM_API std::chrono::nanoseconds RealDurationOf(std::uint64_t clock_ms);
PLATFORM_API std::chrono::steady_clock::time_point RealDeadlineAfter(std::uint64_t clock_ms);

// Test controls, kept in the root, so every process of it sees them.
// Runs the clock `scale` times faster than real time from now on (scale > 0).
PLATFORM_API bool SetRootClockScale(double scale);
// Sets the date and time to `epoch_seconds` (UTC) now, and the time zone to a
// fixed offset east of UTC; the clock keeps running from there.
PLATFORM_API bool PinRootClock(std::int64_t epoch_seconds, int utc_offset_minutes);
// Moves the root clock (ticks and date alike) forward at once.
PLATFORM_API bool AdvanceRootClock(std::uint64_t clock_ms);

}  // namespace lumaro

// The C library's time functions as the suite calls them, on the root clock and
// its time zone. localtime answers a buffer of the calling thread.
namespace lumaro::crt {
PLATFORM_API std::time_t time(std::time_t* out);
PLATFORM_API std::tm* localtime(const std::time_t* t);
PLATFORM_API std::time_t mktime(std::tm* t);
}  // namespace lumaro::crt
