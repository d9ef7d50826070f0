// Operating-system memory objects and plain memory functions.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"

// An operating-system memory object: movable storage with a lock count.
struct CSMemObject;

extern "C" {
BASEKIT_API std::int32_t CSAllocMemory(std::uint32_t size, std::uint32_t alignOption,
                                       CSMemObject** place, std::uint32_t reserved);
BASEKIT_API std::int32_t CSLockMemory(CSMemObject* object, void** data);
BASEKIT_API std::int32_t CSUnlockMemory(CSMemObject* object);
BASEKIT_API std::int32_t CSDisposeMemory(CSMemObject* object);

// Overlapping areas are allowed.
BASEKIT_API void CSCopyMemory(const void* source, void* destination, std::uint32_t count);
BASEKIT_API void CSSetMemory(void* destination, std::uint32_t count, std::uint8_t value);
BASEKIT_API void CSZeroMemory(void* destination, std::uint32_t count);
// 0 when equal, else -1 or 1 by the first differing byte.
BASEKIT_API std::int32_t CSCompareMemory(const void* first, const void* second, std::uint32_t count);
// Writes the complement of every source byte; destination and source may be one buffer.
BASEKIT_API void CSFlipMemory(void* destination, const void* source, std::uint32_t count);

// FALSE for null or an area that cannot be read (written) in full.
BASEKIT_API int CSIsValidReadPtr(const void* pointer, std::uint32_t count);
BASEKIT_API int CSIsValidWritePtr(void* pointer, std::uint32_t count);
}
