#include "devsupport/codecbox/fax/run_scanner.h"

#include <bit>
#include <cstring>

namespace codecbox {

// A word of 64 pixels gives all of its changes at once: a pixel changes where
// it differs from the one before it (the first pixel of the row is compared
// with white), so the changes are the set bits of the word XOR itself moved
// on by one pixel.
int FaxFindChanges(const std::uint8_t* row, int width, std::int32_t* changes) {
  int count = 0;
  std::uint64_t before = 0;  // the last pixel of the previous word
  const int words = (width + 63) / 64;
  for (int i = 0; i < words; ++i) {
    std::uint64_t raw;
    std::memcpy(&raw, row + 8 * i, sizeof raw);
    if (raw == 0 - before) continue;  // 64 pixels of the colour before them: no change
    const std::uint64_t w = __builtin_bswap64(raw);
    std::uint64_t edges = w ^ ((w >> 1) | (before << 63));
    before = w & 1;
    while (edges != 0) {
      const int lz = std::countl_zero(edges);
      const int pos = 64 * i + lz;
      if (pos >= width) return count;
      changes[count++] = pos;
      edges ^= (std::uint64_t{1} << 63) >> lz;
    }
  }
  return count;
}

}  // namespace codecbox
