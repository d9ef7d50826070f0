// The Resize dialog's conversions and limits.
#include "viewer/docscope/adjust/resize_math.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace docscope::adjust {

namespace {

// Converts between pixels, inches, centimetres and percentages, and reads and formats the numbers
// in the dialog's edits. The functions keep no state and work from their arguments alone. Zero
// resolutions and starting sizes are replaced or answered before a division, and pixel and
// percentage results stop at a bound instead of wrapping.
constexpr double kCmPerInch = 2.54;
constexpr double kInchPerCm = 0.39370078740157477;
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Casting a double that is out of the target's range is undefined in C++, so both ends are tested
// first. The negated comparison sends NaN to 0 as well.
std::uint32_t Saturated(double v) {
  if (!(v > 0)) return 0;
  return v >= static_cast<double>(kMax32) ? static_cast<std::uint32_t>(kMax32) : static_cast<std::uint32_t>(v);
}

}  // namespace

std::uint32_t UsableDpi(std::uint32_t dpi) { return dpi ? dpi : kDefaultDpi; }

double UnitsFromPixels(std::uint32_t pixels, std::uint32_t dpi, std::int32_t units) {
  const double inches = static_cast<double>(pixels) / UsableDpi(dpi);
  return units == kUnitsCm ? inches * kCmPerInch : inches;
}

std::uint32_t PixelsFromUnits(double value, std::uint32_t dpi, std::int32_t units) {
  const double inches = units == kUnitsCm ? value * kInchPerCm : value;
  // At 75 dpi, 2.5 inches are 187.5 pixels and become 188.
  const std::uint32_t pixels = Saturated(UsableDpi(dpi) * inches + 0.5);
  return pixels ? pixels : 1;
}

std::uint32_t PercentFromPixels(std::uint32_t pixels, std::uint32_t start) {
  if (!start) return 100;
  return Saturated(static_cast<double>(pixels) * 100.0 / start + 0.5);
}

std::uint32_t PixelsFromPercent(std::uint32_t start, std::uint32_t percent, std::uint32_t min, std::uint32_t max) {
  const std::uint64_t hundredths = static_cast<std::uint64_t>(start) * percent;
  // Adding 50 rounds to nearest: 33 percent of 800 is (26400 + 50) / 100 = 264.
  const std::uint64_t pixels = (hundredths + 50) / 100;
  return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(pixels, min, max));
}

std::uint32_t AspectSide(std::uint32_t value, std::uint32_t num, std::uint32_t den) {
  if (!den) return std::max<std::uint32_t>(value, 1);
  // Half the divisor is added for rounding: 100 × 2 ÷ 3 becomes (200 + 1) / 3 = 67, where plain
  // division gives 66.
  const std::uint64_t side = (static_cast<std::uint64_t>(value) * num + den / 2) / den;
  return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(side, 1, kMax32));
}

SideLimits LimitsFor(std::uint32_t width, std::uint32_t height) {
  SideLimits l{1, kLargestSide, 100, 100};
  if (!width || !height) return l;
  const std::uint32_t smaller = std::min(width, height);
  // A narrow side would allow percentages past what the spins hold (32767):
  // 327 times the smaller side keeps them within 32700.
  if (kLargestSide / width > 327 || kLargestSide / height > 327) l.max_pixels = smaller * 327;
  l.min_pixels = std::max<std::uint32_t>(smaller / 100, 1);
  // Dividing before multiplying leaves whole hundreds: with a limit of 16384, a side of 100 allows
  // 16300 percent and a side of 4000 allows 400.
  l.width_percent_max = l.max_pixels / width * 100;
  l.height_percent_max = l.max_pixels / height * 100;
  return l;
}

// The factor is 1 / 8 / 1000, from bits to kilobytes: 1000 by 1000 pixels at 24 bits give
// "3000.0".
std::string SizeEstimate(std::uint32_t bits_per_pixel, std::uint32_t width, std::uint32_t height) {
  char text[64];
  std::snprintf(text, sizeof text, "%-.1f",
                static_cast<double>(bits_per_pixel) * width * static_cast<double>(height) * 0.000125);
  return text;
}

std::string UnitText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%-7.3f", value);
  return text;
}

bool ReadPixels(const char* text, std::uint32_t* value) {
  std::uint64_t n = 0;
  bool digits = false;
  for (const char* p = text; p && *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    digits = true;
    // Capped after each digit, n never exceeds 32 bits beforehand, so n * 10 fits in 64 and text
    // of any length cannot wrap.
    n = std::min<std::uint64_t>(n * 10 + static_cast<std::uint64_t>(*p - '0'), kMax32);
  }
  if (!digits || n == 0) return false;
  *value = static_cast<std::uint32_t>(n);
  return true;
}

bool ReadUnits(const char* text, double* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  // Blanks after the number are accepted, because UnitText pads to seven characters and its own
  // output must read back.
  const double v = std::strtod(text, &end);
  while (end && *end == ' ') ++end;
  if (end == text || (end && *end) || !std::isfinite(v) || v <= 0) return false;
  *value = v;
  return true;
}

}  // namespace docscope::adjust
