// Conversions between custom paper pixels and the texts the user edits.
#include "printing/ui/drvsheet/paper_units.h"

#include <cstdio>
#include <limits>

#include "printing/printcore/vp_capabilities.h"

namespace {

// Converts between pixel counts at 300 per inch and the text of an edit field. Both directions use
// integers: inches travel as thousandths, millimetres through the ratio 254 / 3000. Typed text is
// reduced to a plain digit string, read by LeadingNumber, scaled in 64 bits and clamped by
// Saturate.
constexpr std::int64_t kSaturated = std::numeric_limits<std::int32_t>::max();
// The reader stops growing here: far past any paper, far below overflow.
constexpr std::int64_t kLargestNumber = 1'000'000'000'000'000;

// The leading number (an optional sign, then digits), saturated.
std::int64_t LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // Stops at the first character that is not a digit; text without leading digits gives 0. The cap
  // of 10^15 leaves room for the caller's factor of 3000, as 3 x 10^18 still fits in 64 bits.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLargestNumber) value = kLargestNumber;
  }
  return negative ? -value : value;
}

std::int32_t Saturate(std::int64_t v) {
  if (v > kSaturated) return static_cast<std::int32_t>(kSaturated);
  if (v < -kSaturated) return static_cast<std::int32_t>(-kSaturated);
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::string ConvertPixelsToIM(int pixels, int units) {
  char text[32];
  if (units == kUnitsInches) {
    const long long thousandths = static_cast<long long>(pixels) * 1000 / 300;
    if (thousandths % 1000 != 0)
      std::snprintf(text, sizeof text, "%lld.%03lld", thousandths / 1000, thousandths % 1000);
    else
      std::snprintf(text, sizeof text, "%lld", thousandths / 1000);
  } else {
    // Rounding up offsets the truncation on the way back: 2480 pixels are 209.97 mm, shown as 210,
    // and 210 * 3000 / 254 gives 2480 again.
    long long mm = static_cast<long long>(pixels) * 254 / 3000;
    if (static_cast<long long>(pixels) * 254 % 3000 != 0) ++mm;
    std::snprintf(text, sizeof text, "%lld", mm);
  }
  return text;
}

std::int32_t ConvertIMToPixels(const std::string& typed, int units) {
  std::string text = typed.substr(0, typed.find(' '));
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    if (units != kUnitsInches) {
      text.resize(point);
    } else {
      // Pads or cuts to three decimals and drops the point, leaving thousandths: "8.5" becomes
      // "8500", and 8500 * 300 / 1000 is 2550 pixels. A whole "8" gets its three zeros in the
      // branch below.
      std::string decimals = text.substr(point + 1, 3);
      decimals.resize(3, '0');
      text = text.substr(0, point) + decimals;
    }
  } else if (units == kUnitsInches) {
    text += "000";
  }
  const std::int64_t number = LeadingNumber(text);
  return Saturate(units == kUnitsInches ? number * 300 / 1000 : number * 3000 / 254);
}

PAPERRANGE GetPaperRanges(VPCapabilities* caps) {
  PAPERRANGE range{};
  if (caps) caps->GetCustomPaperRange(&range, 300, 300);
  return range;
}
