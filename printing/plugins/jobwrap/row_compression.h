// PCL raster row compression: methods 2 (PackBits runs), 3 (delta row) and 9
// (replacement delta row), and the dot count of a plane row. The output buffer
// holds twice the row length; the compressed length is returned.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jobwrap {

std::int16_t CompressMethod2(std::uint16_t length, const std::uint8_t* data, std::uint8_t* output);
std::int16_t CompressMethod3(std::uint16_t length, const std::uint8_t* data, const std::uint8_t* seed,
                             std::uint8_t* output);
std::int16_t CompressMethod9(std::uint16_t length, const std::uint8_t* data, const std::uint8_t* seed,
                             std::uint8_t* output);
std::uint32_t CountDots(const std::uint8_t* data, std::size_t length);

}  // namespace jobwrap
