// The prompt's keyboard: a hot spot's accelerator key, and Tab and Shift+Tab
// moving the highlight round the hot spots.
#pragma once

#include <vector>

namespace homebase::autoprompt {

inline constexpr int kNoHotSpot = -1;

// The next highlight from `current` (kNoHotSpot for none) among `count` hot
// spots: forward from none to the first, backward from none or the first to
// the last, wrapping. kNoHotSpot when there are none.
int NextHighlight(int current, int count, bool backward);

// The first hot spot whose accelerator character is the letter or digit of
// the virtual key `key` (in either case); kNoHotSpot for none. A hot spot
// without a key (0) never matches.
int HotSpotForKey(unsigned key, const std::vector<char>& accelerators);

}  // namespace homebase::autoprompt
