// The stored form of the band renderer's page descriptor (50 bytes,
// little-endian), as a page record carries it. The band renderer is loaded
// by file name, so the driver writes and reads the form itself.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"

namespace gdibridge {

// Offsets: 0 resolution x, y; 4 printable width, height; 8 dither origin x,
// y (u16 each); 12 pattern and dash factors x, y (u8 each); 16 matrix
// width, height (u16); 20 the three matrix pointers, stored as zero; 32
// page extent x, y; 36 band count, band height, last band height; 42 the
// fixed 100 (u16 each); 44 landscape, nearest colour (u8); 46 list kind (u32).
void WritePageStuff(const PAGESTUFFtag& page, std::uint8_t out[kPageStuffBytes]);
// The matrix pointers come back null.
PAGESTUFFtag ReadPageStuff(const std::uint8_t in[kPageStuffBytes]);

}  // namespace gdibridge
