#include "devsupport/codecbox/fax/row_painter.h"

#include <cstring>

#include "devsupport/codecbox/fax/mode.h"

namespace codecbox {
namespace {

// Sets pixels [from, to) of a bilevel row to black.
void PaintBlack(std::uint8_t* row, int from, int to) {
  if (from >= to) return;
  int first = from >> 3;
  const int last = (to - 1) >> 3;
  const std::uint8_t head = static_cast<std::uint8_t>(0xFF >> (from & 7));
  const std::uint8_t tail = static_cast<std::uint8_t>(0xFF << (7 - ((to - 1) & 7)));
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first++] |= head;
  if (last > first) std::memset(row + first, 0xFF, static_cast<std::size_t>(last - first));
  row[last] |= tail;
}

// The running parity of a word's bits, most significant first: each bit of
// the result is the XOR of that bit and all bits before it.
inline std::uint64_t PrefixParity(std::uint64_t x) {
  x ^= x >> 1;
  x ^= x >> 2;
  x ^= x >> 4;
  x ^= x >> 8;
  x ^= x >> 16;
  x ^= x >> 32;
  return x;
}

}  // namespace

void PaintChanges(std::uint8_t* row, int width, const std::int32_t* changes, int count) {
  std::memset(row, 0, static_cast<std::size_t>(FaxRowBytes(width)));
  for (int i = 0; i < count; i += 2) PaintBlack(row, changes[i], i + 1 < count ? changes[i + 1] : width);
}

// Each change flips the colour from its pixel on, so a word of 64 pixels is
// the running parity of its flips, carried on from the words before.
void PaintFlips(std::uint8_t* row, int width, std::uint64_t* flips) {
  const int rowBytes = FaxRowBytes(width);
  const int wholeWords = rowBytes / 8;
  std::uint64_t carry = 0;  // all ones while the colour is black
  auto next = [&](int i) {
    const std::uint64_t parity = PrefixParity(flips[i]) ^ carry;
    flips[i] = 0;
    carry = 0 - (parity & 1);  // the colour of the word's last pixel
    return __builtin_bswap64(parity);
  };
  for (int i = 0; i < wholeWords; ++i) {
    const std::uint64_t word = next(i);
    std::memcpy(row + 8 * i, &word, sizeof word);
  }
  if (wholeWords < FlipWords(width)) {
    const std::uint64_t word = next(wholeWords);
    std::memcpy(row + 8 * wholeWords, &word, static_cast<std::size_t>(rowBytes - 8 * wholeWords));
  }
  // The bits past the width carry on the last colour; they are 0 in a row.
  if (width % 8) row[rowBytes - 1] &= static_cast<std::uint8_t>(0xFF00 >> (width % 8));
}

}  // namespace codecbox
