// The Resize dialog's arithmetic: pixels, inches, centimetres and
// percentages of the starting size, the side limits and the size estimate.
// A page without a resolution (0) is taken at 72 dpi, as the viewer loads
// such files, so nothing divides by zero.
#pragma once

#include <cstdint>
#include <string>

namespace docscope::adjust {

enum ResizeUnits : std::int32_t { kUnitsCm = 0, kUnitsInches = 1, kUnitsPixels = 2 };

inline constexpr std::uint32_t kDefaultDpi = 72;
inline constexpr std::uint32_t kLargestSide = 16384;

std::uint32_t UsableDpi(std::uint32_t dpi);
double UnitsFromPixels(std::uint32_t pixels, std::uint32_t dpi, std::int32_t units);
// Rounded to nearest; 0 becomes 1; past 32 bits saturates.
std::uint32_t PixelsFromUnits(double value, std::uint32_t dpi, std::int32_t units);
std::uint32_t PercentFromPixels(std::uint32_t pixels, std::uint32_t start);
// In 64 bits before the clamp: a pasted percentage times the side may not fit 32.
std::uint32_t PixelsFromPercent(std::uint32_t start, std::uint32_t percent, std::uint32_t min, std::uint32_t max);
// value × num ÷ den rounded to nearest, at least 1.
std::uint32_t AspectSide(std::uint32_t value, std::uint32_t num, std::uint32_t den);

struct SideLimits {
  std::uint32_t min_pixels, max_pixels;
  std::uint32_t width_percent_max, height_percent_max;  // the percentage spins' upper ends
};
SideLimits LimitsFor(std::uint32_t width, std::uint32_t height);

// "%-.1f" of kilobytes (1000 bytes) uncompressed.
std::string SizeEstimate(std::uint32_t bits_per_pixel, std::uint32_t width, std::uint32_t height);
// "%-7.3f"
std::string UnitText(double value);

// An edit's unsigned number: digits only, saturating past 32 bits; false
// when empty, 0 or not a number.
bool ReadPixels(const char* text, std::uint32_t* value);
// An edit's decimal number; false when empty, 0 or unreadable.
bool ReadUnits(const char* text, double* value);

}  // namespace docscope::adjust
