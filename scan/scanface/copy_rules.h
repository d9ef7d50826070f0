// What the copy settings decide, apart from how they look: the number of
// copies typed, the device's reduce and enlarge range, the percentage
// labels under the slider, the presets, and where fast quality is allowed.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace scanface {

// The copies a typed text gives: "" or 0 count as 1, above `largest` is
// `largest`; a largest below 1 counts as 1.
LONG CopiesOf(const std::string& typed, LONG largest);
LONG LargestCopies(LONG from_record);

struct PercentRange {
  LONG low, high;
};
// Device information item 24 (low 16 bits the smallest, high 16 bits the
// largest percentage). A device that cannot be read, a smallest of 0, a
// smallest not below the largest or a largest above 1000 gives 25 to 400.
PercentRange PercentRangeOf(DWORD item24, bool read);
LONG ClampPercent(LONG percent, const PercentRange& range);

// The values labelled under the percentage slider: the ends and the
// multiples of 50 (a range spanning less than 200) or 100 on the
// 25-percent grid between them.
std::vector<LONG> LabelValues(const PercentRange& range);

// Fast quality is allowed for plain paper and transparency film only.
bool FastAllowed(LONG paper_type);

inline constexpr int kPresetCount = 5;
// The index of the first preset with `percent`, -1 for none.
int MatchPreset(const LONG (&presets)[kPresetCount], LONG percent);

}  // namespace scanface
