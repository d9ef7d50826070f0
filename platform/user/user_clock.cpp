#include "platform/user/user_clock.h"

namespace lumaro::user {

std::uint64_t ClockNowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::chrono::steady_clock::time_point RealDeadline(std::uint64_t clock_ms, std::chrono::milliseconds cap) {
  auto now = std::chrono::steady_clock::now();
  std::uint64_t at = ClockNowMs();
  auto wait = clock_ms > at ? std::chrono::milliseconds(clock_ms - at) : std::chrono::milliseconds(0);
  return now + (wait < cap ? wait : cap);
}

}  // namespace lumaro::user
