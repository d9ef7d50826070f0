// Custom paper values: 16-bit pixel counts at 300 per inch, shown to the
// user in inches (whole.thousandths) or whole millimetres.
#pragma once

#include <cstdint>
#include <string>

#include "printing/printcore/paper_format.h"

class VPCapabilities;

inline constexpr int kUnitsInches = 1;
inline constexpr int kUnitsMillimetres = 0;

// Inches: the whole inches and, when the thousandths are not 0, a point and
// three digits; millimetres: rounded up to a whole number.
std::string ConvertPixelsToIM(int pixels, int units);
// The text cut at its first blank; inches keep exactly three decimals,
// millimetres are cut at the point. Computed in 64 bits: a number too large
// for any paper saturates (and so falls out of every range) instead of
// wrapping into a small valid size.
std::int32_t ConvertIMToPixels(const std::string& text, int units);
// The printer's custom paper range at 300 x 300 pixels per inch; all zero
// when the capability object has none.
PAPERRANGE GetPaperRanges(VPCapabilities* caps);
