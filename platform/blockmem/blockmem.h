// blockmem: named memory areas shared by every process that opens them, and
// movable blocks inside them, reached through handles valid in each of those
// processes. A pointer from memLockBlock stays usable until the matching
// memUnlockBlock. New blocks are zero-filled.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef BLOCKMEM_EXPORTS
#define BLOCKMEM_API LUMARO_EXPORT
#else
#define BLOCKMEM_API
#endif

extern "C" {

// Creates the named area, or opens it when a live process has it open. The
// out value (may be null) receives 1 when this call made the area, else 0;
// the flags are accepted and not used. Answers the area handle, 0 on failure.
BLOCKMEM_API DWORD memCreateSharedArea(DWORD size, LPCSTR name, DWORD flags, DWORD* out);
// Ends this process's use of the area; the last process to end its use (or
// to end at all) discards it.
BLOCKMEM_API void memReleaseSharedArea(DWORD area);
// A new block of at most 65,535 bytes, zero-filled; 0 when the area is full.
BLOCKMEM_API DWORD memAllocBlock(DWORD area, DWORD size);
// Resizes a block keeping its handle and its first bytes (new bytes are
// zero); answers that handle, or 0 with the block unchanged. A block locked
// anywhere only grows where it lies.
BLOCKMEM_API DWORD memReAllocBlock(DWORD area, DWORD block, DWORD size);
BLOCKMEM_API void memFreeBlock(DWORD area, DWORD block);
// The block's bytes in this process; null for 0, a freed block, or a handle
// of another area.
BLOCKMEM_API LPVOID memLockBlock(DWORD area, DWORD block);
BLOCKMEM_API void memUnlockBlock(DWORD area, DWORD block);

}  // extern "C"

namespace lumaro {
// The size of a live block (tests and diagnostics), 0 otherwise.
BLOCKMEM_API DWORD BlockSize(DWORD area, DWORD block);
}  // namespace lumaro
