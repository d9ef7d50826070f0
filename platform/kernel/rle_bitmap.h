// Expanding run-length encoded bitmaps (RLE8 and RLE4, the compressions of
// 8- and 4-bit DIBs) into the plain rows the drawing layer reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

// The pixels of a bottom-up RLE bitmap of `bits` 8 or 4 and `width` x
// `height` as plain rows, each padded to four bytes, bottom row first (the
// layout of an uncompressed DIB). Pixels the data passes over (by end of
// line, a delta or an early end of the data) keep index 0; pixels it puts
// past a row or above the last row are dropped, as Windows clips them (and
// encoders write the rows' padding too). False, with `error` saying why,
// for another depth or size, or data that ends inside a code.
PLATFORM_API bool ExpandRleBitmap(std::span<const std::uint8_t> data, int bits, int width, int height,
                     std::vector<std::uint8_t>& rows, std::string& error);

}  // namespace lumaro
