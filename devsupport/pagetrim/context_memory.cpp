/*
 * Wraps movable global memory: a block's address holds only between LockContextBlock and its
 * matching UnlockContextBlock, and an empty handle locks as null and measures 0 bytes.
 */
#include "devsupport/pagetrim/context_memory.h"

#include "platform/kernel/global_memory.h"

namespace pagetrim {

HGLOBAL NewContextBlock(std::size_t size) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size); }

void* LockContextBlock(HGLOBAL block) { return block ? GlobalLock(block) : nullptr; }

void UnlockContextBlock(HGLOBAL block) { GlobalUnlock(block); }

void FreeContextBlock(HGLOBAL block) { GlobalFree(block); }

std::size_t ContextBlockSize(HGLOBAL block) { return block ? GlobalSize(block) : 0; }

}  // namespace pagetrim
