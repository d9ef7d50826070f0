// The bitmap headers written in front of the page: a 14-byte file header, a
// 40-byte information header and the colour table of the depth.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pagetrim {

inline constexpr std::size_t kFileHeaderSize = 14;
inline constexpr std::size_t kInfoHeaderSize = 40;

// Bytes of a row of `width` pixels at `bitsPerPixel`, made up to a multiple of 4.
std::uint32_t AlignedRowBytes(std::int64_t width, int bitsPerPixel);

// Writes the headers and the colour table of a page of 1, 8 or 24 bits per
// pixel (other depths are left as the caller wrote them). Returns false for
// those other depths.
bool WritePageHeaders(std::uint8_t* headers, int bitsPerPixel, int width, int height, int resolution);

// Makes the header describe top-down rows of the width it holds: row size and
// image size from the width, file size from the offset of the bits, and a
// negative height.
void DeclareTopDown(std::uint8_t* headers, int bitsPerPixel);

// Width, height and image size of a trimmed page; then as DeclareTopDown.
void DeclareResult(std::uint8_t* headers, int bitsPerPixel, int width, int height);

std::int32_t HeaderWidth(const std::uint8_t* headers);
std::int32_t HeaderHeight(const std::uint8_t* headers);

}  // namespace pagetrim
