// The movable, zero-filled memory block that holds a page's crop context; its
// handle is the context handle callers keep between calls.
#pragma once

#include <cstddef>

#include "platform/base/handles.h"

namespace pagetrim {

// A zero-filled block of `size` bytes, or no handle when it cannot be had.
HGLOBAL NewContextBlock(std::size_t size);
// The block's address for the length of one call; null for an unknown handle.
void* LockContextBlock(HGLOBAL block);
void UnlockContextBlock(HGLOBAL block);
void FreeContextBlock(HGLOBAL block);
// Bytes of the block; 0 for an unknown handle.
std::size_t ContextBlockSize(HGLOBAL block);

}  // namespace pagetrim
