// The picture the stand-in image server serves, shared with the tests.
#pragma once

#include <cstdint>

namespace bandmill::test {

inline std::uint32_t IssPixel(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint32_t>((x * 9 + 40) & 0xFF) | static_cast<std::uint32_t>((y * 13 + 7) & 0xFF) << 8 |
         static_cast<std::uint32_t>(((x + y) * 5 + 1) & 0xFF) << 16;
}

struct IssCall {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::uint32_t flags = 0;
};

}  // namespace bandmill::test
