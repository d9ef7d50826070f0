// Reading a packed DIB (a bitmap resource: a 40-byte BITMAPINFOHEADER, the
// colour table, the pixels) from bytes of a known size, field by field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

struct PackedDib {
  BITMAPINFOHEADER header;
  // Room for the largest colour table, so &header passes as a BITMAPINFO.
  RGBQUAD colors[256];
  // The colour table's entries: its colours-used value when non-zero, else 2
  // to the power of the depth up to 8 bits, none above.
  size_t color_count;
  const BYTE* pixels;
};

static_assert(offsetof(PackedDib, colors) == sizeof(BITMAPINFOHEADER));

// False unless the header is 40 bytes, uncompressed, of a drawable size and
// depth, with no more colours used than 256 or the depth holds, and the
// colour table and every pixel row lie inside `size`.
PLATFORM_API bool ReadPackedDib(const BYTE* dib, size_t size, PackedDib* out);

// A logical palette (version 0x300) of `count` colour-table entries; null
// for none.
PLATFORM_API HPALETTE PaletteOfColorTable(const RGBQUAD* colors, size_t count);

// The device bitmap of a packed DIB of `size` bytes for `dc` (when
// `want_bitmap`) and, when `want_palette`, its palette: the colour table's
// for a DIB of up to 8 bits with one, else the halftone palette when a DC is
// given. The palette is realised in the DC while the bitmap is made. The
// palette goes to *palette_out, or is deleted when that is null. Null, with
// no palette, for a DIB that ReadPackedDib refuses.
PLATFORM_API HBITMAP BitmapFromPackedDib(const BYTE* dib, size_t size, HDC dc, HPALETTE* palette_out,
                                         BOOL want_palette, BOOL want_bitmap);

}  // namespace lumaro::gdi
