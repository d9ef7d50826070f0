// A packed date and time moved forward by a number of seconds, the days
// carried over month ends (February has 29 days when year - 1980 is
// divisible by 4).
#pragma once

#include <optional>

#include "fax/control/pcfaxcore/call_support.h"

namespace pcfaxcore {

// Nothing when the result lies past the last packed year or the moment given
// is not a date.
std::optional<PackedMoment> AddSeconds(PackedMoment from, DWORD seconds);

}  // namespace pcfaxcore
