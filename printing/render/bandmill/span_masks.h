// Edge masks of a span in a one-bit row, most significant bit first.
#pragma once

#include <cstdint>

namespace bandmill {

struct SpanMaskSet {
  std::uint8_t firstMask = 0;
  std::uint8_t lastMask = 0;  // 0 when the span ends on a byte boundary or fits the first byte
  std::uint16_t firstCount = 0;
  std::uint16_t middleCount = 0;  // pixels in whole bytes between first and last
  // Bytes the span touches.
  std::uint16_t bytes() const {
    return static_cast<std::uint16_t>(middleCount / 8 + (firstMask ? 1 : 0) + (lastMask ? 1 : 0));
  }
};

inline SpanMaskSet SpanMasks(std::uint16_t x, std::int16_t width) {
  SpanMaskSet m;
  const int s = x % 8;
  m.firstMask = static_cast<std::uint8_t>(0xFF >> s);
  int firstCount = 8 - s;
  int e = static_cast<std::uint8_t>(x + width) % 8;
  m.lastMask = e != 0 ? static_cast<std::uint8_t>((0xFF << (8 - e)) & 0xFF) : 0;
  if (firstCount > width) {
    m.firstMask = static_cast<std::uint8_t>(m.firstMask & m.lastMask);
    firstCount = firstCount + e - 8;
    m.lastMask = 0;
    e = 0;
  }
  m.firstCount = static_cast<std::uint16_t>(firstCount);
  m.middleCount = static_cast<std::uint16_t>(width > e + firstCount ? width - e - firstCount : 0);
  return m;
}

}  // namespace bandmill
