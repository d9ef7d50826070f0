// Export switch and shared result codes of the printing common services.
#pragma once

#include <cstdint>

#include "platform/base/export.h"

#ifdef BASEKIT_EXPORTS
#define BASEKIT_API LUMARO_EXPORT
#else
#define BASEKIT_API
#endif

// Memory results.
inline constexpr std::int32_t kCSMemNoMemory = -100;       // size 0, already allocated, or no storage
inline constexpr std::int32_t kCSMemNotInCollection = -105;
inline constexpr std::int32_t kCSMemLocked = -102;
inline constexpr std::int32_t kCSMemOverLimit = -103;
inline constexpr std::int32_t kCSMemNotAllocated = -104;
inline constexpr std::int32_t kCSMemNoObject = -2907;      // no operating-system memory object

// Library results.
inline constexpr std::int32_t kCSLoadLibraryFailed = -2800;
inline constexpr std::int32_t kCSFreeLibraryFailed = -2801;
inline constexpr std::int32_t kCSGetProcAddressFailed = -2802;
inline constexpr std::int32_t kCSCreateProcessFailed = -2803;
inline constexpr std::int32_t kCSCreateProcessTimedOut = -2804;

// Mutex results.
inline constexpr std::int32_t kCSMutexFailed = -2821;
inline constexpr std::int32_t kCSMutexStillHeld = 2823;   // an outer acquire still holds it
