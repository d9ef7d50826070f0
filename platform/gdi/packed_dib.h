// Reading a packed DIB (a bitmap resource: a 40-byte BITMAPINFOHEADER, the
// colour table, the pixels) from bytes of a known size, field by field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

namespace lumaro::gdi {

struct PackedDib {
  BITMAPINFOHEADER header;
  // Room for the largest colour table, so &header passes as a BITMAPINFO.
  RGBQUAD colors[256];
  size_t color_count;  // 2 to the power of the depth up to 8 bits, else 0
  const BYTE* pixels;
};

static_assert(offsetof(PackedDib, colors) == sizeof(BITMAPINFOHEADER));

// False unless the header is 40 bytes, uncompressed, of a drawable size and
// depth, and the colour table and every pixel row lie inside `size`.
PLATFORM_API bool ReadPackedDib(const BYTE* dib, size_t size, PackedDib* out);

}  // namespace lumaro::gdi
