// An optimised palette by leptonica's median cut, kept apart from the
// platform's headers (leptonica defines TRUE and FALSE as macros).
#pragma once

#include <cstdint>

namespace lumaro::kit {

// bgr: w x h pixels, three bytes each. Fills `rgb` with up to `colors` (2 to
// 256) red-green-blue triples; answers how many, 0 on failure.
int MedianCutPalette(const std::uint8_t* bgr, int w, int h, int colors, std::uint8_t* rgb);

}  // namespace lumaro::kit
