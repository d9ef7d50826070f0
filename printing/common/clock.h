// Milliseconds of the system clock, for the stopwatches.
#pragma once

#include <cstdint>

namespace basekit_internal {
std::uint32_t TickCount();
}
