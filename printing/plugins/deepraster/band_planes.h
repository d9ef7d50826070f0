// The colour band as the entries address it: rows of three 8-bit planes
// (red, green, blue), each plane bmWidthBytes long, rows one after another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "printing/printcore/qxbitmap.h"

namespace deepraster {

struct BandPlanes {
  std::uint8_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t planeStride = 0;

  std::uint8_t* Row(std::int32_t row) const { return bits + static_cast<std::size_t>(row) * 3 * planeStride; }
  bool Holds(std::int32_t x, std::int32_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};

// False unless the descriptor is a band of three 8-bit planes with bits and
// rows long enough for its width.
inline bool BandOf(const QXBITMAP* band, BandPlanes* out) {
  if (band == nullptr || band->bmBits == nullptr || band->bmPlanes != 3 || band->bmBitsPixel != 8 ||
      band->bmWidthBytes < band->bmWidth) {
    return false;
  }
  out->bits = static_cast<std::uint8_t*>(band->bmBits);
  out->width = band->bmWidth;
  out->height = band->bmHeight;
  out->planeStride = band->bmWidthBytes;
  return true;
}

// Byte k (0 red, 1 green, 2 blue) of a colour 0x00BBGGRR.
inline std::uint8_t ColourByte(std::uint32_t colour, int k) { return static_cast<std::uint8_t>(colour >> (8 * k)); }

}  // namespace deepraster
