// The colour space of a colour fax page (ITU-T T.42): CIELAB under the D50
// illuminant with the default ranges, L* 0..100, a* -85..85, b* -75..125,
// each mapped to 8 bits as L = L* x 255/100, a = a* x 255/170 + 128,
// b = b* x 255/200 + 96 (so a neutral grey has a 128 and b 96). Pages on
// the PC are sRGB; sRGB's D65 white is taken to D50 by the Bradford
// transform, so that sRGB white is L 255, a 128, b 96 exactly.
#pragma once

#include <cstdint>

namespace imageproc {

// One sRGB pixel (R, G, B, 0..255) as T.42 samples (L, a, b), rounded; a
// colour outside the ranges is clamped to their ends.
void SrgbToT42Lab(const double rgb[3], std::uint8_t lab[3]);
// T.42 samples as sRGB (0..255, unrounded), clamped to sRGB's gamut.
void T42LabToSrgb(const std::uint8_t lab[3], double rgb[3]);

// The same on bytes, rounded to the nearest value.
void SrgbToT42Lab(const std::uint8_t rgb[3], std::uint8_t lab[3]);
void T42LabToSrgb(const std::uint8_t lab[3], std::uint8_t rgb[3]);

}  // namespace imageproc
