// The prompt's keyboard rules.
#include "apps/homebase/autoprompt/hot_keys.h"

#include <cctype>

namespace homebase::autoprompt {

// Picks a hot spot by plain arithmetic over a count or a list of accelerators, touching no window,
// and answers kNoHotSpot when nothing fits.
int NextHighlight(int current, int count, bool backward) {
  if (count <= 0) return kNoHotSpot;
  if (current < 0 || current >= count) return backward ? count - 1 : 0;
  // Adding count first keeps the backward step from going negative: with 3 spots, 0 becomes (0 + 3
  // - 1) % 3 = 2.
  return backward ? (current + count - 1) % count : (current + 1) % count;
}

int HotSpotForKey(unsigned key, const std::vector<char>& accelerators) {
  for (std::size_t i = 0; i < accelerators.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(accelerators[i]);
    if (c && static_cast<unsigned>(std::toupper(c)) == key) return static_cast<int>(i);
  }
  return kNoHotSpot;
}

}  // namespace homebase::autoprompt
