// The root's clock as the message layer reads it: message times, timers and
// the time-outs of sends all count in its milliseconds, and waits for them are
// turned into real time at the clock's current rate.
#pragma once

#include <chrono>
#include <cstdint>

namespace lumaro::user {

// Milliseconds of the root's clock.
std::uint64_t ClockNowMs();

// The real time at which the root's clock will have reached `clock_ms`, no
// later than `cap` from now, so that a waiter wakes to look again when the
// clock's rate changes.
std::chrono::steady_clock::time_point RealDeadline(std::uint64_t clock_ms,
                                                   std::chrono::milliseconds cap = std::chrono::milliseconds(50));

}  // namespace lumaro::user
