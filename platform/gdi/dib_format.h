// Reading the format of a device-independent bitmap handed to the DIB calls
// (a BITMAPINFO in memory): size, depth, orientation, colour table and masks.
#pragma once

#include <memory>
#include <optional>

#include "platform/gdi/objects.h"

namespace lumaro::gdi {

struct DibFormat {
  int width = 0;
  int height = 0;  // absolute
  int bits_per_pixel = 0;
  bool bottom_up = true;
  DWORD compression = BI_RGB;
  std::vector<RGBQUAD> colors;
  DWORD masks[3] = {0, 0, 0};
  int stride = 0;
};

// Largest bitmap the layer makes (bytes of pixels), so that a lying header
// cannot ask for an absurd allocation or overflow a size computation.
inline constexpr size_t kMaxBitmapBytes = size_t{1} << 28;

// The format described by `info`, with colour-table entries taken as RGB
// values (DIB_RGB_COLORS) or indexes into the DC's palette (DIB_PAL_COLORS).
// nullopt for depths and compressions the layer does not draw.
std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT usage, const DcState* dc);

// A surface in the DIB's format holding a copy of its scan lines
// start..start+lines-1 (the others stay zero).
std::unique_ptr<Surface> SurfaceFromDib(const DibFormat& format, const void* bits, UINT start, UINT lines);

std::unique_ptr<Surface> MakeSurface(const DibFormat& format);

// A surface over the DIB's own scan lines, not copied: for a call that only
// reads them while it runs. The caller makes sure they are not also the
// pixels it draws on.
std::unique_ptr<Surface> SurfaceOverDib(const DibFormat& format, const void* bits);

}  // namespace lumaro::gdi
