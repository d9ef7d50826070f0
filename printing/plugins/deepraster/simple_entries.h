// The simple drawing entries on the colour band: a pixel, a run-length line
// and span fills, under the sixteen pattern/destination operations, where
// AND is the minimum, OR the maximum, NOT 255 - v and XOR the absolute
// difference.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/rp_capabilities.h"
#include "printing/render/bandmill/run_slice.h"

struct QXBITMAP;

namespace deepraster {

// The result of `rop` (its low byte) on destination d and brush byte p;
// false for a code outside the family.
bool SimpleRop(std::uint32_t rop, std::uint8_t d, std::uint8_t p, std::uint8_t* result);

// 0, or 1 for an operation outside the family. A pixel outside the band, or a
// band that is no three-plane 8-bit band, draws nothing.
std::uint16_t DrawBandPixel(const QXBITMAP* band, std::int32_t x, std::int32_t y, std::uint32_t colour,
                            std::uint32_t rop);
// Draws the record's runs, middle runs long while the error term is at
// least 0; pixels outside the band pile on its edge.
std::uint16_t DrawBandLine(const QXBITMAP* band, const bandmill::RunSliceLine& line, std::uint32_t rop,
                           std::uint32_t colour);
// Spans of (row, first column, end column); the pattern is aligned as the
// blit aligns it: row (origin y + row), column (column - origin x).
std::uint16_t FillBandSpans(const QXBITMAP* band, std::uint16_t count, const std::uint16_t* spans,
                            const RPBRUSH* brush, std::uint32_t rop);

}  // namespace deepraster
