// All-white rows taken whole from the bit window, past the code loops: a
// blank page is nothing else, and text pages have them between their lines.
// Only the codes that decode as a white row and (but in MMR) the EOL after
// them are taken here; anything else is left to the code loops, which decode
// the same rows the same way.
#include <algorithm>
#include <bit>
#include <cstring>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/fax/decoder.h"

namespace codecbox {

// MMR: on a white reference row each 1 bit (V0 at the row's end) is a white
// row, and the next reference row is white again.
int FaxDecoder::BlankMmrRows() {
  if (referenceCount_ != 0) return 0;
  BitWindow& w = window_;
  if (w.bits < 32) w.Refill();
  const int ones = std::min(std::countl_one(w.acc), w.bits);
  const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(ones), sink_.left));
  w.Skip(n);
  return n;
}

// MH and MR: the row's code (the white run of the width, or V0 on a white
// reference row), fill, and the next EOL with its MR tag bit, all in the
// window. The loop works on a copy of the window held in registers.
//
// A white row's bits (code, fill, EOL and tag) are the same from row to row
// in a stream of one coder, so the bits of the last row of each dimension
// taken are kept: the next rows are compared with them whole, and only rows
// that differ are looked at code by code.
int FaxDecoder::BlankRowsWithEols() {
  // A two-dimensional row is white from V0 only on a white reference row,
  // and only while the rows can be trusted; once a white row is taken, both
  // hold.
  if (next2d_ && (untrusted_ || referenceCount_ != 0)) return 0;
  const bool mr = mode_ == FaxMode::kMR;
  BitWindow w = window_;
  bool twoD = next2d_;
  const int left = static_cast<int>(sink_.left);
  std::uint64_t known0 = whiteRowBits_[0], known1 = whiteRowBits_[1];
  int count0 = whiteRowBitCount_[0], count1 = whiteRowBitCount_[1];
  int n = 0;
  // Once every bit the window holds came from this call's input, rows alike
  // are compared where they lie in it: only the bit position goes on from
  // row to row, and each row's bits come in one load.
  const auto rowsAlikeInPlace = [&] {
    const auto held = static_cast<std::size_t>(w.in - w.begin), size = static_cast<std::size_t>(w.end - w.begin);
    if (size < 8 || 8 * held < static_cast<std::size_t>(w.bits)) return;
    const std::size_t start = 8 * held - static_cast<std::size_t>(w.bits);
    std::size_t pos = start;
    while (n < left && (pos >> 3) <= size - 8) {
      const int count = twoD ? count1 : count0;
      const std::uint64_t known = twoD ? known1 : known0;
      if (count == 0 || count > 57) break;  // a load holds 57 bits from any bit on
      std::uint64_t word;
      std::memcpy(&word, w.begin + (pos >> 3), sizeof word);
      word = __builtin_bswap64(word) << (pos & 7);
      if ((word >> (64 - count)) != known) break;
      if (mr) twoD = (known & 1) == 0;
      pos += static_cast<std::size_t>(count);
      ++n;
    }
    if (pos == start) return;
    // The window again, at the bit after those rows.
    w.in = w.begin + (pos >> 3);
    w.acc = 0;
    w.bits = 0;
    w.Refill();
    w.Skip(static_cast<int>(pos & 7));
  };
  while (n < left) {
    rowsAlikeInPlace();
    if (n == left) break;
    // A row alike from the window (its bits partly from the call before),
    // then the rest in place again.
    if (w.bits < 57) w.Refill();
    const int count = twoD ? count1 : count0;
    const std::uint64_t known = twoD ? known1 : known0;
    if (count != 0 && count <= w.bits && (w.acc >> (64 - count)) == known) {
      if (mr) twoD = (known & 1) == 0;  // the tag bit ends the row's bits
      w.acc <<= count;
      w.bits -= count;
      ++n;
      continue;
    }
    // Else a row looked at code by code.
    const std::uint32_t code = twoD ? 1 : blankCode_;
    const int codeLength = twoD ? 1 : blankCodeLength_;
    if (codeLength == 0 || w.Peek(codeLength) != code) break;
    const int zeros = std::countl_zero(w.acc << codeLength);
    const int eolEnd = codeLength + zeros + 1;  // the bit after the EOL's 1
    const int taken = eolEnd + (mr ? 1 : 0);
    if (zeros < 11 || taken > w.bits) break;
    if (taken < 64) {  // kept to be shifted out whole
      (twoD ? known1 : known0) = w.acc >> (64 - taken);
      (twoD ? count1 : count0) = taken;
    }
    if (mr) twoD = ((w.acc >> (63 - eolEnd)) & 1) == 0;
    w.Skip(taken);
    ++n;
  }
  whiteRowBits_[0] = known0;
  whiteRowBits_[1] = known1;
  whiteRowBitCount_[0] = count0;
  whiteRowBitCount_[1] = count1;
  if (n == 0) return 0;
  window_ = w;
  next2d_ = twoD;
  untrusted_ = false;
  return n;
}

bool FaxDecoder::TakeBlankRows() {
  const int n = mode_ == FaxMode::kMMR ? BlankMmrRows() : BlankRowsWithEols();
  if (n == 0) return false;
  DeliverBlankRows(n);
  return true;
}

void FaxDecoder::DeliverBlankRows(int n) {
  const std::size_t bytes = static_cast<std::size_t>(n) * static_cast<std::size_t>(rowBytes_);
  std::memset(sink_.next, 0, bytes);
  sink_.next += bytes;
  sink_.left -= static_cast<std::size_t>(n);
  sink_.delivered += static_cast<std::size_t>(n);
  sink_.lastKind = kRowBlank;
  if (referenceCount_ != 0) SetReference(0);
  // As after a row delivered at its EOL: MMR rows have none.
  eolCount_ = mode_ == FaxMode::kMMR ? 0 : 1;
}

}  // namespace codecbox
