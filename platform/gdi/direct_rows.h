// A DC's own pixels for a caller that writes a rectangle of them itself, as
// a one-to-one copy would write them, instead of handing rows over: what a
// memory DC or a window's DC draws on when it is a plain 32-bit bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

// 32-bit pixels (blue, green, red, 0): the first pixel of the rectangle's
// top row at `first`, `stride` bytes from a row to the next one down
// (negative in bottom-up memory).
struct PixelRect {
  std::uint8_t* first = nullptr;
  std::ptrdiff_t stride = 0;
};

// True, with the pixels of `logical` (a non-empty rectangle in the DC's
// logical coordinates), when the DC draws on a 32-bit BI_RGB bitmap of this
// process (a memory DC's bitmap or a window's backing bitmap), its logical
// coordinates are only offset from the bitmap's (no world transform), and
// the whole rectangle lies inside the bitmap and the DC's clip (its clip
// region cut to the window's visible region). False for every other DC:
// printer and metafile DCs, other depths, bit-field masks, a transform, a
// rectangle the clip cuts. The pixels stay valid while the DC keeps its
// bitmap.
PLATFORM_API bool PlainPixelsOf(HDC hdc, const RECT& logical, PixelRect* out);

}  // namespace lumaro::gdi
