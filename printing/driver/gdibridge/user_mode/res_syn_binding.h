// Where the job start reaches resolution synthesis: ResSynInit and
// ResSynDeInit of the resolution synthesis utilities, or calls a test puts
// in their place.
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
