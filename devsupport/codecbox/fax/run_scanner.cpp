#include "devsupport/codecbox/fax/run_scanner.h"

#include <bit>
#include <cstring>

namespace codecbox {
namespace {

std::uint64_t LoadWordBE(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return __builtin_bswap64(w);
}

// First pixel at or after `pos` whose colour is not `colour`, eight bytes at
// a time. The sentinel past the row's last byte guarantees an end.
inline int FindChange(const std::uint8_t* row, int pos, int colour) {
  const std::uint64_t flip = colour ? ~std::uint64_t{0} : 0;
  const std::uint8_t* p = row + (pos >> 3);
  std::uint64_t w = (LoadWordBE(p) ^ flip) & (~std::uint64_t{0} >> (pos & 7));
  while (w == 0) {
    p += 8;
    w = LoadWordBE(p) ^ flip;
  }
  return static_cast<int>((p - row) << 3) + std::countl_zero(w);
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
