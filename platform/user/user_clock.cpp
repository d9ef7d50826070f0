#include "platform/user/user_clock.h"

#include "platform/kernel/clock.h"

namespace lumaro::user {

std::uint64_t ClockNowMs() { return RootClockMilliseconds(); }

std::chrono::steady_clock::time_point RealDeadline(std::uint64_t clock_ms, std::chrono::milliseconds cap) {
  auto now = std::chrono::steady_clock::now();
  std::uint64_t at = ClockNowMs();
  std::chrono::nanoseconds wait = clock_ms > at ? RealDurationOf(clock_ms - at) : std::chrono::nanoseconds(0);
  return now + (wait < cap ? wait : std::chrono::nanoseconds(cap));
}

}  // namespace lumaro::user
