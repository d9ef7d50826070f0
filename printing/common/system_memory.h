// The system's free memory, for unlimited collections.
#pragma once

#include <cstdint>

namespace basekit_internal {
std::uint32_t SystemFreeMemory();
}
