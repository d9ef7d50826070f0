// Where the job start reaches resolution synthesis (ResSynInit and
// ResSynDeInit of the resolution synthesis utilities). Until those are
// linked, the binding's init answers 0 (not initialised), so a job records
// its images unprepared; a test may put calls of its own in place.
#pragma once

#include <cstdint>

namespace gdibridge {

struct ResSynCalls {
  // Nonzero when the state was made for the operating-system family.
  std::int32_t (*init)(void** state, std::int32_t osFamily);
  void (*deinit)(void* state);
};

const ResSynCalls& ResSynBinding();
// Null puts the built-in binding back.
void SetResSynCalls(const ResSynCalls* calls);

}  // namespace gdibridge
