// Whether an area of this process can be read (or written) in full, answered
// from the process's own mapping table, so that probing never faults.
#pragma once

#include <cstdint>

struct CSMemObject;

namespace basekit_internal {

bool AreaHasAccess(const void* pointer, std::uint32_t count, bool write);
// Bytes readable from the pointer on (contiguous mappings), at most `limit`.
std::uint32_t ReadableBytesAt(const void* pointer, std::uint32_t limit);

std::uint32_t MemObjectSize(const CSMemObject* object);
bool ResizeMemObject(CSMemObject* object, std::uint32_t size);

}  // namespace basekit_internal
