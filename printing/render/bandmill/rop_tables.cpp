#include "printing/render/bandmill/rop_tables.h"

#include <array>
#include <cstring>
#include <utility>

namespace bandmill {
namespace {

// Result bit = bit (4p + 2s + d) of the code: the code is a sum of minterms,
// each selected at compile time, so every entry is straight-line code for its
// own operation and the compiler folds it to the few operations it needs.
template <int I>
constexpr unsigned Minterm(unsigned d, unsigned s, unsigned p) {
  return ((I & 4) ? p : ~p) & ((I & 2) ? s : ~s) & ((I & 1) ? d : ~d);
}

template <std::uint8_t C, int... I>
constexpr std::uint8_t Combine(unsigned d, unsigned s, unsigned p, std::integer_sequence<int, I...>) {
  return static_cast<std::uint8_t>((0u | ... | (((C >> I) & 1) ? Minterm<I>(d, s, p) : 0u)) & 0xFFu);
}

template <std::uint8_t C>
std::uint8_t RopByte(std::uint8_t d, std::uint8_t s, std::uint8_t p) {
  return Combine<C>(d, s, p, std::make_integer_sequence<int, 8>{});
}

template <std::uint8_t C>
void RopRun(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* pat, std::uint16_t count,
            std::uint16_t remaining, std::uint16_t length) {
  if constexpr (C == 0x00 || C == 0xFF) {
    std::memset(dst, C, count);
  } else if constexpr (C == 0xAA) {
    return;
  } else {
    constexpr bool kSource = RopUsesSource(C);
    constexpr bool kPattern = RopUsesPattern(C);
    for (std::uint16_t i = 0; i < count; ++i) {
      if (remaining == 0) {
        remaining = length;
        pat -= length;
      }
      unsigned s = 0, p = 0;
      if constexpr (kSource) s = *src++;
      if constexpr (kPattern) p = *pat;
      *dst = Combine<C>(*dst, s, p, std::make_integer_sequence<int, 8>{});
      ++dst;
      ++pat;
      --remaining;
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

const std::array<RopByteFn, 256> RopByteTable = MakeByteTable(std::make_index_sequence<256>{});
const std::array<RopRunFn, 256> RopRunTable = MakeRunTable(std::make_index_sequence<256>{});

}  // namespace bandmill
