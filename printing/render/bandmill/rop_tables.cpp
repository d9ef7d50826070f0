#include "printing/render/bandmill/rop_tables.h"

#include <array>
#include <cstring>
#include <utility>

namespace bandmill {
namespace {

// Result bit = bit (4p + 2s + d) of the code: the code is a sum of minterms,
// each selected at compile time, so every entry is straight-line code for its
// own operation and the compiler folds it to the few operations it needs.
// Kept in bytes throughout, so that widened loops stay byte-wide.
template <int I>
constexpr std::uint8_t Minterm(std::uint8_t d, std::uint8_t s, std::uint8_t p) {
  const std::uint8_t pp = (I & 4) ? p : static_cast<std::uint8_t>(~p);
  const std::uint8_t ss = (I & 2) ? s : static_cast<std::uint8_t>(~s);
  const std::uint8_t dd = (I & 1) ? d : static_cast<std::uint8_t>(~d);
  return static_cast<std::uint8_t>(pp & ss & dd);
}

template <std::uint8_t C, int... I>
constexpr std::uint8_t Combine(std::uint8_t d, std::uint8_t s, std::uint8_t p, std::integer_sequence<int, I...>) {
  return static_cast<std::uint8_t>((std::uint8_t{0} | ... | (((C >> I) & 1) ? Minterm<I>(d, s, p) : std::uint8_t{0})));
}

template <std::uint8_t C>
std::uint8_t RopByte(std::uint8_t d, std::uint8_t s, std::uint8_t p) {
  return Combine<C>(d, s, p, std::make_integer_sequence<int, 8>{});
}

// One stretch of a run inside one pass over the pattern row: no wrap test in
// the loop, so the compiler can widen it.
template <std::uint8_t C>
inline void RopStretch(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                       const std::uint8_t* __restrict pat, std::uint32_t n) {
  constexpr bool kSource = RopUsesSource(C);
  constexpr bool kPattern = RopUsesPattern(C);
  constexpr bool kDestination = RopUsesDestination(C);
  // An operand the operation ignores is taken as 0, which folds its terms
  // away at compile time.
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t d = kDestination ? dst[i] : 0;
    const std::uint8_t s = kSource ? src[i] : 0;
    const std::uint8_t p = kPattern ? pat[i] : 0;
    dst[i] = Combine<C>(d, s, p, std::make_integer_sequence<int, 8>{});
  }
}

// Short pattern rows are laid out a few times over in a local buffer, from
// the current phase on, so that stretches are long; the result is the same as
// stepping through the row byte by byte.
constexpr std::uint16_t kWidePattern = 256;

template <std::uint8_t C>
void RopRun(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* pat, std::uint16_t count,
            std::uint16_t remaining, std::uint16_t length) {
  if constexpr (C == 0x00 || C == 0xFF) {
    std::memset(dst, C, count);
  } else if constexpr (C == 0xAA) {
    return;
  } else {
    constexpr bool kSource = RopUsesSource(C);
    if (count == 0) return;
    if (remaining == 0) {
      remaining = length;
      pat -= length;
    }
    std::uint8_t wide[kWidePattern];
    if constexpr (RopUsesPattern(C)) {
      if (length < kWidePattern / 2 && count > remaining) {
        const std::uint8_t* row = pat - (length - remaining);
        const std::uint16_t phase = static_cast<std::uint16_t>(length - remaining);
        const std::uint16_t w = static_cast<std::uint16_t>(kWidePattern / length * length);
        RepeatPatternRow(wide, row, length, phase, w);
        pat = wide;
        remaining = length = w;
      }
    }
    while (count > 0) {
      const std::uint16_t n = count < remaining ? count : remaining;
      RopStretch<C>(dst, kSource ? src : nullptr, pat, n);
      dst += n;
      if constexpr (kSource) src += n;
      count = static_cast<std::uint16_t>(count - n);
      remaining = static_cast<std::uint16_t>(remaining - n);
      pat += n;
      if (remaining == 0) {
        remaining = length;
        pat -= length;
      }
    }
  }
}

template <std::size_t... C>
constexpr std::array<RopByteFn, 256> MakeByteTable(std::index_sequence<C...>) {
  return {&RopByte<static_cast<std::uint8_t>(C)>...};
}

template <std::size_t... C>
constexpr std::array<RopRunFn, 256> MakeRunTable(std::index_sequence<C...>) {
  return {&RopRun<static_cast<std::uint8_t>(C)>...};
}

}  // namespace

void RepeatPatternRow(std::uint8_t* out, const std::uint8_t* row, std::uint16_t length, std::uint16_t phase,
                      std::uint16_t width) {
  std::memcpy(out, row + phase, length - phase);
  std::memcpy(out + (length - phase), row, phase);
  for (std::uint32_t have = length; have < width; have *= 2) {
    std::memcpy(out + have, out, have * 2 <= width ? have : width - have);
  }
}

const std::array<RopByteFn, 256> RopByteTable = MakeByteTable(std::make_index_sequence<256>{});
const std::array<RopRunFn, 256> RopRunTable = MakeRunTable(std::make_index_sequence<256>{});

}  // namespace bandmill
