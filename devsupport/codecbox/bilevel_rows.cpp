#include "devsupport/codecbox/bilevel_rows.h"

#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/bilevel_tables.h"

namespace codecbox {

constexpr std::uint32_t kOne = 0x10000;

std::uint32_t ScaledBits(std::uint32_t inBits, std::uint32_t f) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(inBits) * f) >> 16);
}

namespace {

// Walks the input a byte at a time; pixelsFor(exactEnd, written) says how many
// output pixels the byte becomes, put(byte, k) gives them left-aligned in 16 bits.
template <class PixelsFor, class Put>
void ScaleBytes(const std::uint8_t* in, std::uint32_t inBits, std::uint8_t* out, std::uint32_t outBits,
                std::uint32_t f, PixelsFor pixelsFor, Put put) {
  std::memset(out, 0, (outBits + 7) / 8);
  BitWriter w(out, outBits);
  std::uint64_t exact = 0;
  const std::uint32_t inBytes = (inBits + 7) / 8;
  for (std::uint32_t i = 0; i < inBytes; ++i) {
    const std::uint32_t before = static_cast<std::uint32_t>(exact >> 16);
    exact += static_cast<std::uint64_t>(f) * 8;
    const std::uint32_t k = pixelsFor(static_cast<std::uint32_t>(exact >> 16), before, w.position());
    const std::uint8_t b = in[i];
    if (b == 0) {
      w.Skip(k);  // white needs no table
    } else if (k == 8) {
      w.Put(static_cast<std::uint32_t>(b) << 8, 8);
    } else {
      w.Put(put(b, k), k);
    }
  }
}

}  // namespace

void StretchStep(const std::uint8_t* in, std::uint32_t inBits, std::uint8_t* out, std::uint32_t outBits,
                 std::uint32_t f) {
  const BilevelTables& t = Tables();
  // Each byte becomes the even number of pixels (8 to 16) that brings the
  // written position closest below the exact one.
  ScaleBytes(
      in, inBits, out, outBits, f,
      [](std::uint32_t target, std::uint32_t, std::uint32_t written) {
        const std::uint32_t k = target > written ? (target - written) & ~1u : 8;
        return std::clamp<std::uint32_t>(k, 8, 16);
      },
      [&t](std::uint8_t b, std::uint32_t k) -> std::uint32_t { return t.stretch[(k - 10) / 2][b]; });
}

void ShrinkStep(const std::uint8_t* in, std::uint32_t inBits, std::uint8_t* out, std::uint32_t outBits,
                std::uint32_t f) {
  const BilevelTables& t = Tables();
  ScaleBytes(
      in, inBits, out, outBits, f,
      [](std::uint32_t target, std::uint32_t before, std::uint32_t) {
        return std::clamp<std::uint32_t>(target - before, 4, 8);
      },
      [&t](std::uint8_t b, std::uint32_t k) -> std::uint32_t {
        return static_cast<std::uint32_t>(t.shrink[k - 4][b]) << 8;
      });
}

BilevelResizer::BilevelResizer(std::uint32_t inBits, std::uint32_t f) : inBits_(inBits) {
  std::uint64_t left = f;
  while (left > 2 * kOne) {
    steps_.push_back(2 * kOne);
    left /= 2;
  }
  while (left < kOne / 2) {
    steps_.push_back(kOne / 2);
    left *= 2;
  }
  if (left != kOne) steps_.push_back(static_cast<std::uint32_t>(left));
  std::uint32_t bits = inBits, most = inBits;
  for (std::uint32_t s : steps_) most = std::max(most, bits = ScaledBits(bits, s) + 16);
  for (auto& w : work_) w.assign(most / 8 + 16, 0);
}

void BilevelResizer::Resize(const std::uint8_t* in, std::uint8_t* out, std::uint32_t outBytes) {
  const std::uint8_t* src = in;
  std::uint32_t bits = inBits_;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    std::uint8_t* dst = work_[i & 1].data();
    const std::uint32_t next = ScaledBits(bits, steps_[i]);
    // Pixels past a step's end are white; one byte more keeps the last pixel.
    if (steps_[i] > kOne) {
      StretchStep(src, bits, dst, next + 16, steps_[i]);
    } else {
      ShrinkStep(src, bits, dst, next + 8, steps_[i]);
    }
    src = dst;
    bits = next;
  }
  const std::uint32_t have = (bits + 7) / 8;
  const std::uint32_t n = std::min(have, outBytes);
  std::memcpy(out, src, n);
  std::memset(out + n, 0, outBytes - n);
  // Clear the bits of the last byte past the scaled width.
  if (n == have && (bits & 7) && n > 0) out[n - 1] &= static_cast<std::uint8_t>(0xFF00 >> (bits & 7));
}

}  // namespace codecbox
