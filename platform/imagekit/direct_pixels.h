// Whether a paint may write a DC's pixels itself instead of going through
// StretchDIBits: what the drawing layer would do for a one-to-one copy into
// a plain 32-bit memory or window DC, without an 8-bit pass between.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace lumaro::kit {

// 32-bit pixel rows (blue, green, red, 0): the first pixel of the first row
// at `first`, `stride` bytes from a row to the next one down (negative in
// bottom-up memory).
struct PixelRows {
  std::uint8_t* first;
  std::ptrdiff_t stride;
};

// True, with the pixels of `visible` (logical coordinates, already cut to
// the DC's clip box), for a copy (SRCCOPY) into a DC drawing on a 32-bit
// BI_RGB bitmap (a memory DC's, a window's backing bitmap) whose logical
// coordinates are only offset from its pixels' and whose clip holds the
// whole of `visible`. False for every other DC: printer and metafile DCs,
// other depths, bit-field masks, a world transform, a clip with a hole.
bool DirectPixels(HDC dc, DWORD rop, const RECT& visible, PixelRows* out);

}  // namespace lumaro::kit
