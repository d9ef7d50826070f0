// Symbol visibility. Every shared object is built with hidden visibility; a
// library's header marks what that library exports with its own macro, which is
// LUMARO_EXPORT while the library itself is built (<NAME>_EXPORTS defined) and
// empty otherwise, so a copy compiled into a carrier exports nothing.
#pragma once

#define LUMARO_EXPORT __attribute__((visibility("default")))

#ifdef PLATFORM_EXPORTS
#define PLATFORM_API LUMARO_EXPORT
#else
#define PLATFORM_API
#endif
