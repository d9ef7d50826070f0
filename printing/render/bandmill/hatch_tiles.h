// The six 64 x 64 hatch patterns, 8 bytes a row, bits set on the lines.
#pragma once

#include <cstdint>

namespace bandmill {

inline constexpr int kHatchStyles = 6;
const std::uint8_t* HatchTile(int style);

}  // namespace bandmill
