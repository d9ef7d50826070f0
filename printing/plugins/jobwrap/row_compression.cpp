#include "printing/plugins/jobwrap/row_compression.h"

#include <array>
#include <bit>
#include <cstring>

namespace jobwrap {
namespace {

// Offsets and counts past a command's own field: 255-bytes then the remainder,
// so a value of 0 is the single byte 0 and 255 is 255, 0.
std::uint8_t* PutExtension(std::uint8_t* out, std::size_t value) {
  while (value >= 255) {
    *out++ = 255;
    value -= 255;
  }
  *out++ = static_cast<std::uint8_t>(value);
  return out;
}

class LiteralBlock {
 public:
  explicit LiteralBlock(std::uint8_t*& out) : out_(out) {}
  void Add(std::uint8_t b) {
    if (count_ == 0) control_ = out_++;
    *out_++ = b;
    if (++count_ == 128) Close();
  }
  void Close() {
    if (count_ == 0) return;
    *control_ = static_cast<std::uint8_t>(count_ - 1);
    count_ = 0;
  }
  bool open() const { return count_ != 0; }

 private:
  std::uint8_t*& out_;
  std::uint8_t* control_ = nullptr;
  int count_ = 0;
};

void PutRepeat(std::uint8_t*& out, std::size_t count, std::uint8_t b) {
  *out++ = static_cast<std::uint8_t>(257 - count);
  *out++ = b;
}

// The first index from `i` on where the row differs from its seed, or
// `length`. Most of a page's rows equal their seeds over long stretches, so
// eight bytes are compared at once.
std::size_t SkipSeedEqual(const std::uint8_t* data, const std::uint8_t* seed, std::size_t i, std::size_t length) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= length; i += 8) {
      std::uint64_t a, b;
      std::memcpy(&a, data + i, 8);
      std::memcpy(&b, seed + i, 8);
      if (a != b) return i + static_cast<std::size_t>(std::countr_zero(a ^ b)) / 8;  // the lowest byte first
    }
  }
  while (i < length && data[i] == seed[i]) ++i;
  return i;
}

}  // namespace

std::int16_t CompressMethod2(std::uint16_t length, const std::uint8_t* data, std::uint8_t* output) {
  std::uint8_t* out = output;
  LiteralBlock literal(out);
  std::size_t i = 0;
  while (i < length) {
    const std::uint8_t b = data[i];
    std::size_t run = 1;
    while (i + run < length && data[i + run] == b) ++run;
    const bool at_end = i + run == length;
    if (at_end && b == 0 && (run != 2 || !literal.open())) {
      // A final run of zeros (3 or more, a single one, or a pair with no
      // literal block to join) is implied by the row's length.
      break;
    }
    if (run >= 3) {
      literal.Close();
      std::size_t full = (run - 2) / 128;
      for (std::size_t k = 0; k < full; ++k) PutRepeat(out, 128, b);
      std::size_t rest = run - full * 128;
      if (rest <= 128) {
        PutRepeat(out, rest, b);
      } else {  // 129: a control of 0x80 is never written
        PutRepeat(out, 127, b);
        PutRepeat(out, 2, b);
      }
    } else {
      for (std::size_t k = 0; k < run; ++k) literal.Add(b);
    }
    i += run;
  }
  literal.Close();
  return static_cast<std::int16_t>(out - output);
}

std::int16_t CompressMethod3(std::uint16_t length, const std::uint8_t* data, const std::uint8_t* seed,
                             std::uint8_t* output) {
  std::uint8_t* out = output;
  std::size_t last_end = 0;  // end of the previous replacement
  std::size_t i = 0;
  for (;;) {
    i = SkipSeedEqual(data, seed, i, length);
    if (i >= length) break;
    std::size_t count = 1;
    while (count < 8 && i + count < length && data[i + count] != seed[i + count]) ++count;
    const std::size_t offset = i - last_end;
    const std::uint8_t head = static_cast<std::uint8_t>((count - 1) << 5);
    if (offset < 31) {
      *out++ = static_cast<std::uint8_t>(head | offset);
    } else {
      *out++ = static_cast<std::uint8_t>(head | 31);
      out = PutExtension(out, offset - 31);
    }
    for (std::size_t k = 0; k < count; ++k) *out++ = data[i + k];
    i += count;
    last_end = i;
  }
  return static_cast<std::int16_t>(out - output);
}

std::int16_t CompressMethod9(std::uint16_t length, const std::uint8_t* data, const std::uint8_t* seed,
                             std::uint8_t* output) {
  std::uint8_t* out = output;
  std::size_t last_end = 0;
  std::size_t i = 0;
  for (;;) {
    i = SkipSeedEqual(data, seed, i, length);
    if (i >= length) break;
    const std::size_t offset = i - last_end;
    if (i + 1 < length && data[i] == data[i + 1]) {
      // Repeat: the longest run of this byte, seed-equal bytes included.
      const std::uint8_t b = data[i];
      std::size_t run = 2;
      while (i + run < length && data[i + run] == b) ++run;
      std::uint8_t head = 0x80;
      head |= static_cast<std::uint8_t>((offset < 3 ? offset : 3) << 5);
      head |= static_cast<std::uint8_t>(run - 2 < 31 ? run - 2 : 31);
      *out++ = head;
      if (offset >= 3) out = PutExtension(out, offset - 3);
      if (run - 2 >= 31) out = PutExtension(out, run - 33);
      *out++ = b;
      i += run;
    } else {
      // Literal: up to the first seed-equal byte or the first of an equal pair.
      std::size_t n = 1;
      while (i + n < length && data[i + n] != seed[i + n] &&
             !(i + n + 1 < length && data[i + n] == data[i + n + 1])) {
        ++n;
      }
      std::uint8_t head = 0;
      head |= static_cast<std::uint8_t>((offset < 15 ? offset : 15) << 3);
      head |= static_cast<std::uint8_t>(n - 1 < 7 ? n - 1 : 7);
      *out++ = head;
      if (offset >= 15) out = PutExtension(out, offset - 15);
      if (n - 1 >= 7) out = PutExtension(out, n - 8);
      for (std::size_t k = 0; k < n; ++k) *out++ = data[i + k];
      i += n;
    }
    last_end = i;
  }
  return static_cast<std::int16_t>(out - output);
}

std::uint32_t CountDots(const std::uint8_t* data, std::size_t length) {
  static constexpr auto kBits = [] {
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v) t[v] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(v)));
    return t;
  }();
  std::uint32_t dots = 0;
  for (std::size_t i = 0; i < length; ++i) dots += kBits[data[i]];
  return dots;
}

}  // namespace jobwrap
