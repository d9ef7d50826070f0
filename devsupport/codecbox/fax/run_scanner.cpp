#include "devsupport/codecbox/fax/run_scanner.h"

#include <bit>
#include <cstring>

#include "devsupport/codecbox/fax/mode.h"

namespace codecbox {
namespace {

// Word i of the row, its first pixel in the top bit; bytes past the row read
// as white.
inline std::uint64_t RowWord(const std::uint8_t* row, int rowBytes, int i) {
  std::uint64_t raw = 0;
  const int at = 8 * i;
  std::memcpy(&raw, row + at, at + 8 <= rowBytes ? 8 : static_cast<std::size_t>(rowBytes - at));
  return __builtin_bswap64(raw);
}

}  // namespace

// A word of 64 pixels gives all of its changes at once: a pixel changes where
// it differs from the one before it (the first pixel of the row is compared
// with white), so the changes are the set bits of the word XOR itself moved
// on by one pixel.
int FaxFindChanges(const std::uint8_t* row, int width, std::int32_t* changes) {
  const int rowBytes = FaxRowBytes(width);
  const int words = (width + 63) / 64;
  int count = 0;
  std::uint64_t before = 0;  // the last pixel of the previous word
  for (int i = 0; i < words; ++i) {
    const std::uint64_t w = RowWord(row, rowBytes, i);
    if (w == 0 - before) continue;  // 64 pixels of the colour before them: no change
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

bool FaxRowIsWhite(const std::uint8_t* row, int width) {
  const int whole = width / 8;
  std::uint64_t words = 0;
  int i = 0;
#pragma GCC unroll 4
  for (; i + 8 <= whole; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, row + i, sizeof w);
    words |= w;
  }
  std::uint8_t bytes = 0;
  for (; i < whole; ++i) bytes |= row[i];
  if (width % 8) bytes |= row[whole] & static_cast<std::uint8_t>(0xFF00 >> (width % 8));
  return (words | bytes) == 0;
}

}  // namespace codecbox
