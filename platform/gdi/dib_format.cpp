/*
 * Turns a BITMAPINFO in memory into a DibFormat and builds surfaces from that. ReadDibFormat comes
 * first and does the checking of size, depth and compression; the other functions take its result
 * as it stands. MakeSurface gives a surface with its own pixels, SurfaceFromDib fills such a
 * surface with scan lines, and SurfaceOverDib wraps the caller's memory instead.
 */
#include "platform/gdi/dib_format.h"

#include <cstdint>
#include <cstring>

namespace lumaro::gdi {

std::optional<DibFormat> ReadDibFormat(const BITMAPINFO* info, UINT usage, const DcState* dc) {
  if (!info) return std::nullopt;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  DibFormat f;
  f.width = h.biWidth;
  f.bottom_up = h.biHeight > 0;
  // INT32_MIN has no positive counterpart in 32 bits, so it must be turned away before the
  // negation below.
  if (h.biHeight == INT32_MIN) return std::nullopt;
  f.height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
  f.bits_per_pixel = h.biBitCount;
  f.compression = h.biCompression;
  switch (f.bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
  }
  if (f.width <= 0 || f.height <= 0) return std::nullopt;
  if (f.compression != BI_RGB && !(f.compression == BI_BITFIELDS && (f.bits_per_pixel == 16 || f.bits_per_pixel == 32)))
    return std::nullopt;
  f.stride = Surface::StrideFor(f.width, f.bits_per_pixel);
  // Multiplied in 64 bits so the product cannot wrap at 32. A 32-bit image of 8192 by 8192 takes
  // 32768 * 8192 = 2^28 bytes and just passes.
  if (static_cast<unsigned long long>(f.stride) * f.height > kMaxBitmapBytes) return std::nullopt;

  const uint8_t* after_header = reinterpret_cast<const uint8_t*>(info) + h.biSize;
  if (f.compression == BI_BITFIELDS) {
    // A 40-byte header is followed by the three masks; later headers hold them.
    const uint8_t* m = h.biSize == sizeof(BITMAPINFOHEADER) ? after_header
                                                           : reinterpret_cast<const uint8_t*>(info) + 40;
    std::memcpy(f.masks, m, sizeof(f.masks));
    if (h.biSize == sizeof(BITMAPINFOHEADER)) after_header += sizeof(f.masks);
  }
  if (f.bits_per_pixel <= 8) {
    size_t max_colors = size_t{1} << f.bits_per_pixel;
    // Zero means a full table, and larger counts are cut to one: at 8 bits, 16 gives 16 entries
    // while 0 or 300 gives 256.
    size_t count = h.biClrUsed != 0 && h.biClrUsed < max_colors ? h.biClrUsed : max_colors;
    f.colors.resize(count);
    if (usage == DIB_PAL_COLORS) {
      for (size_t i = 0; i < count; ++i) {
        WORD index;
        // The table holds 16-bit palette indexes here, not colours; memcpy reads them whatever
        // their alignment.
        std::memcpy(&index, after_header + 2 * i, 2);
        COLORREF c = dc ? ResolveColor(*dc, PALETTEINDEX(index)) : RGB(0, 0, 0);
        f.colors[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
      }
    } else {
      std::memcpy(f.colors.data(), after_header, count * sizeof(RGBQUAD));
    }
  }
  return f;
}

std::unique_ptr<Surface> MakeSurface(const DibFormat& f) {
  auto s = std::make_unique<Surface>(f.width, f.height, f.bits_per_pixel, f.bottom_up, f.colors);
  if (f.compression == BI_BITFIELDS) s->SetMasks(f.masks[0], f.masks[1], f.masks[2]);
  return s;
}

std::unique_ptr<Surface> SurfaceFromDib(const DibFormat& f, const void* bits, UINT start, UINT lines) {
  auto s = MakeSurface(f);
  if (!bits) return s;
  if (start >= static_cast<UINT>(f.height)) return s;
  if (lines > static_cast<UINT>(f.height) - start) lines = static_cast<UINT>(f.height) - start;
  // Scan line k of the DIB is at memory row k; the surface keeps the same
  // orientation, so its memory rows line up one to one.
  std::memcpy(s->Bits() + static_cast<size_t>(start) * f.stride, bits, static_cast<size_t>(lines) * f.stride);
  return s;
}

std::unique_ptr<Surface> SurfaceOverDib(const DibFormat& f, const void* bits) {
  // Unlike SurfaceFromDib this takes no line range, so `bits` must hold all f.height rows of
  // f.stride bytes and outlive the surface. The const_cast only satisfies the constructor; the
  // pixels must not be written.
  auto s = std::make_unique<Surface>(f.width, f.height, f.bits_per_pixel, f.bottom_up,
                                     static_cast<uint8_t*>(const_cast<void*>(bits)), f.stride, f.colors);
  if (f.compression == BI_BITFIELDS) s->SetMasks(f.masks[0], f.masks[1], f.masks[2]);
  return s;
}

}  // namespace lumaro::gdi
