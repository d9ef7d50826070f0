// Depth conversion and grey, shared by the colour calls, loading and saving.
#pragma once

#include "platform/imagekit/imagekit.h"

namespace lumaro::kit {

// A new top-down record of `bpp` bits from `src` (left as it was), by the
// flags of KitColorRes.
int ConvertDepth(const KitBitmap* src, int bpp, std::uint32_t flags, const RGBQUAD* given, int given_count,
                 KitBitmap* out);
// The palette ConvertDepth gives a record of more than 8 bits made 8-bit
// with the optimised palette (the fixed one when none can be made), without
// the conversion; answers its count.
int OptimisedPaletteOf(const KitBitmap* src, RGBQUAD* out);
bool IsGrey(const KitBitmap* b);
// An 8-bit grey record of `src`.
int ToGrey(const KitBitmap* src, KitBitmap* out);

}  // namespace lumaro::kit
