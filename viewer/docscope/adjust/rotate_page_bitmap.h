// RotatePageBitmap: a page turned clockwise by any angle through the
// viewer's rotation engine. It takes 24-bit pages and 8-bit grey-ramp
// pages; it answers non-zero when the page is turned (white corners) and 0
// when it is not and the caller must use the kit's rotation: another depth
// or palette, a page past the engine's limits, memory that cannot be had.
// A page answered 0 for is as it was.
#pragma once

#include <cstddef>

#include "platform/imagekit/imagekit.h"
#include "platform/kernel/global_memory.h"

namespace docscope::adjust {

int RotatePageBitmap(KitBitmap* page, float angle, short smoothing);

// The record's pixels lie as one block from its first row (rows padded to
// 4 bytes, none held beyond its height), so the engine can turn them where
// they are; otherwise a device-independent copy is turned.
bool PixelsAddressable(const KitBitmap* page);

// Tests: the movable block's re-allocation of the device-independent copy.
using DibRealloc = HGLOBAL (*)(HGLOBAL block, std::size_t bytes, UINT flags);
void SetDibRealloc(DibRealloc realloc_fn);

}  // namespace docscope::adjust
