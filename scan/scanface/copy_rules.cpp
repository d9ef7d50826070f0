// The copy settings' rules.
#include "scan/scanface/copy_rules.h"

#include <algorithm>
#include <cstdlib>

namespace scanface {
namespace {

// Stateless rules that turn device values and typed text into usable numbers, replacing what is
// out of bounds instead of reporting an error.
constexpr PercentRange kUsualRange{25, 400};
constexpr LONG kLargestPercent = 1000;
constexpr LONG kGrid = 25;

}  // namespace

LONG LargestCopies(LONG from_record) { return from_record < 1 ? 1 : from_record; }

LONG CopiesOf(const std::string& typed, LONG largest) {
  largest = LargestCopies(largest);
  char* end = nullptr;
  long value = std::strtol(typed.c_str(), &end, 10);
  // Text without a leading number parses as 0 and gives one copy; "12x" gives 12.
  if (typed.empty() || value < 1) return 1;
  return value > largest ? largest : static_cast<LONG>(value);
}

PercentRange PercentRangeOf(DWORD item24, bool read) {
  // Low word is the smallest percentage, high word the largest: 0x01900019 is 25 to 400.
  PercentRange r{static_cast<LONG>(LOWORD(item24)), static_cast<LONG>(HIWORD(item24))};
  if (!read || r.low <= 0 || r.low >= r.high || r.high > kLargestPercent) return kUsualRange;
  return r;
}

LONG ClampPercent(LONG percent, const PercentRange& range) { return std::clamp(percent, range.low, range.high); }

std::vector<LONG> LabelValues(const PercentRange& range) {
  // A range of 25 to 400 spans 375, so the labels are 25, 100, 200, 300 and 400; 50 to 200 gives
  // 50, 100, 150 and 200.
  LONG step = range.high - range.low < 200 ? 50 : 100;
  std::vector<LONG> values{range.low};
  for (LONG v = range.low + kGrid; v < range.high; v += kGrid)
    if (v % step == 0) values.push_back(v);
  values.push_back(range.high);
  return values;
}

bool FastAllowed(LONG paper_type) { return paper_type == 0 || paper_type == 4; }

int MatchPreset(const LONG (&presets)[kPresetCount], LONG percent) {
  // With equal presets the first one wins.
  for (int i = 0; i < kPresetCount; ++i)
    if (presets[i] == percent) return i;
  return -1;
}

}  // namespace scanface
