// Bands, sources and brushes for blit tests, in guarded memory, with the
// descriptors the entries take.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "printing/common/cs_mem_collection.h"
#include "printing/plugins/deepraster/brush_patterns.h"
#include "printing/plugins/deepraster/rop_blit.h"
#include "printing/plugins/deepraster/tests/guarded_memory.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/bandmill.h"

namespace deepraster::test {

// A bitmap of `planes` planes of `widthBytes` bytes per row in guarded
// memory, its last byte just before the guard.
struct GuardedBitmap {
  GuardedBitmap(std::uint16_t width, std::uint16_t height, std::uint8_t planes, std::uint8_t bitsPerPixel,
                std::uint16_t widthBytes)
      : bytes(static_cast<std::size_t>(height) * planes * widthBytes) {
    descriptor.bmWidth = width;
    descriptor.bmHeight = height;
    descriptor.bmWidthBytes = widthBytes;
    descriptor.bmPlanes = planes;
    descriptor.bmBitsPixel = bitsPerPixel;
    descriptor.bmBits = bytes.data();
    descriptor.bmPlaneSize = static_cast<std::uint32_t>(widthBytes) * height;
  }
  std::uint8_t* bits() { return bytes.data(); }
  std::vector<std::uint8_t> Copy() const { return {bytes.data(), bytes.data() + bytes.size()}; }
  void Set(const std::vector<std::uint8_t>& v) { std::copy(v.begin(), v.end(), bytes.data()); }
  // Pixel byte of plane k at (x, y) of a three-plane 8-bit band.
  std::uint8_t& At(int x, int y, int k) {
    return bytes.data()[(static_cast<std::size_t>(y) * 3 + k) * descriptor.bmWidthBytes + x];
  }
  GuardedBytes bytes;
  QXBITMAP descriptor{};
};

inline void FillRandom(std::mt19937& random, std::uint8_t* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(random());
}

inline DRAWMODE Mode(std::uint32_t text, std::uint32_t back) {
  DRAWMODE m{};
  m.bkMode = 2;
  m.TextColor = m.LTextColor = text;
  m.bkColor = m.LbkColor = back;
  return m;
}

// A brush with a pattern block of its own in guarded memory.
struct PatternBrush {
  PatternBrush(std::uint16_t width, std::uint16_t height) : block(3u * width * height) {
    brush = RPBRUSH{};
    brush.style = 3;
    brush.patternWidth = static_cast<std::int16_t>(width);
    brush.patternHeight = static_cast<std::int16_t>(height);
    brush.pattern = block.data();
  }
  GuardedBytes block;
  RPBRUSH brush{};
};

}  // namespace deepraster::test
