// Starting programs for the printing system.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"

extern "C" {
// Starts the command line with the show value (default error mode, normal
// priority, no inherited handles, the caller's environment and directory).
// With a nonzero wait (milliseconds of the root clock, -1 without limit) it
// waits until the program is ready for input: it has a top-level window, or
// it has ended. 0; -2803 for a null command line or a failed start; -2804
// when the wait ran out.
BASEKIT_API std::int32_t CSCreateProcess(const char16_t* commandLine, std::int32_t show, std::int32_t waitMs);
}
