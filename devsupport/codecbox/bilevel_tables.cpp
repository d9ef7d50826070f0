#include "devsupport/codecbox/bilevel_tables.h"

#include <bit>

namespace codecbox {
namespace {

bool Pixel(unsigned byte, unsigned i) { return (byte >> (7 - i)) & 1; }

std::uint16_t Stretch(unsigned byte, unsigned n) {
  std::uint16_t out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!Pixel(byte, i)) continue;
    for (unsigned o = i * n / 8; o < (i + 1) * n / 8; ++o) out |= static_cast<std::uint16_t>(0x8000 >> o);
  }
  return out;
}

std::uint8_t Shrink(unsigned byte, unsigned k) {
  std::uint8_t out = 0;
  for (unsigned o = 0; o < k; ++o) {
    for (unsigned i = o * 8 / k; i < (o + 1) * 8 / k; ++i) {
      if (Pixel(byte, i)) out |= static_cast<std::uint8_t>(0x80 >> o);
    }
  }
  return out;
}

unsigned Runs(unsigned byte) {
  unsigned runs = 0;
  for (unsigned i = 0; i < 8; ++i) runs += Pixel(byte, i) && (i == 0 || !Pixel(byte, i - 1));
  return runs;
}

// A dropped row keeps its single runs (thin lines and dots) and pairs of lone
// pixels: 36 + 21 patterns.
bool Merged(unsigned byte) {
  const unsigned runs = Runs(byte);
  return runs == 1 || (runs == 2 && std::popcount(byte) == 2);
}

bool Majority(bool a, bool b, bool c) { return (a + b + c) >= 2; }

// Three pixels for the pair (a, b) of a row, the middle one following the pair
// when it agrees and the rows around it when it does not.
unsigned Triple(unsigned four, unsigned above4, unsigned below4) {
  const bool a = four & 4, b = four & 2;
  const unsigned vote = ((above4 >> 2) & 1) + ((above4 >> 1) & 1) + ((below4 >> 2) & 1) + ((below4 >> 1) & 1);
  const bool m = a == b ? a : vote >= 2;
  return (a << 2) | (m << 1) | b;
}

// A row between the current one and a neighbour row: where they differ the
// horizontal neighbour within the current row decides.
unsigned Lean(unsigned cur3, unsigned other3, unsigned cur4) {
  const bool left = cur4 & 8, right = cur4 & 1;
  const bool h[3] = {left, static_cast<bool>((cur3 >> 2) & 1), right};
  unsigned out = 0;
  for (unsigned j = 0; j < 3; ++j) {
    const bool c = (cur3 >> (2 - j)) & 1, o = (other3 >> (2 - j)) & 1;
    out |= static_cast<unsigned>(c == o ? c : Majority(c, o, h[j])) << (2 - j);
  }
  return out;
}

BilevelTables Build() {
  BilevelTables t{};
  for (unsigned b = 0; b < 256; ++b) {
    for (unsigned s = 0; s < 4; ++s) t.stretch[s][b] = Stretch(b, 10 + 2 * s);
    for (unsigned s = 0; s < 4; ++s) t.shrink[s][b] = Shrink(b, 4 + s);
    t.merge[b] = Merged(b) ? 0xFF : 0;
  }
  for (unsigned i = 0; i < 4096; ++i) {
    const unsigned prev = i >> 8, cur = (i >> 4) & 15, next = i & 15;
    const unsigned mid = Triple(cur, prev, next);
    unsigned up = Lean(mid, Triple(prev, prev, cur), cur);
    unsigned down = Lean(mid, Triple(next, cur, next), cur);
    // A current neighbourhood all of one colour stays that colour.
    if (cur == 0) up = down = 0;
    if (cur == 15) up = down = 7;
    t.pattern3[i] = static_cast<std::uint16_t>(mid | (up << 3) | (down << 6));
    t.pattern2[i] = static_cast<std::uint16_t>(up | (down << 3));
  }
  return t;
}

}  // namespace

const BilevelTables& Tables() {
  static const BilevelTables tables = Build();
  return tables;
}

}  // namespace codecbox
