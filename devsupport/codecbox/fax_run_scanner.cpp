#include "devsupport/codecbox/fax_run_scanner.h"

#include <array>
#include <cstring>

namespace codecbox {
namespace {

// Leading zero bits of a byte (8 for 0).
constexpr std::array<std::uint8_t, 256> kLeadingZeros = [] {
  std::array<std::uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    int n = 0;
    while (n < 8 && !(v & (0x80 >> n))) ++n;
    t[v] = static_cast<std::uint8_t>(n);
  }
  return t;
}();

// First pixel at or after `pos` whose colour is not `colour`. The sentinel past
// the row's last byte guarantees an end.
inline int FindChange(const std::uint8_t* row, int pos, int colour) {
  const std::uint8_t flip = colour ? 0xFF : 0x00;
  const std::uint8_t* p = row + (pos >> 3);
  std::uint8_t x = static_cast<std::uint8_t>((*p ^ flip) & (0xFF >> (pos & 7)));
  if (!x) {
    ++p;
    // Long runs: skip eight bytes of the run's colour at a time.
    const std::uint64_t same = colour ? ~std::uint64_t{0} : 0;
    for (;;) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      if (word != same) break;
      p += 8;
    }
    while (*p == flip) ++p;
    x = static_cast<std::uint8_t>(*p ^ flip);
  }
  return static_cast<int>((p - row) << 3) + kLeadingZeros[x];
}

}  // namespace

int FaxFindChanges(const std::uint8_t* row, int width, std::int32_t* changes) {
  int count = 0;
  int colour = 0;
  int pos = 0;
  while (pos < width) {
    pos = FindChange(row, pos, colour);
    if (pos >= width) break;
    changes[count++] = pos;
    colour ^= 1;
  }
  return count;
}

}  // namespace codecbox
