#include "printing/common/clock.h"

#include "platform/windows.h"

namespace basekit_internal {

std::uint32_t TickCount() { return GetTickCount(); }

}  // namespace basekit_internal
