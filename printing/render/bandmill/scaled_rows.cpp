// The enlargement's row loops, portable and with SSSE3 byte shuffles.
#include "printing/render/bandmill/scaled_rows.h"

#include <immintrin.h>

#include <utility>

namespace bandmill {
namespace {

// Pixels handled per 16-byte register, and also the reach of one byte shuffle.
constexpr std::uint32_t kBlock = 16;

// With blackApart a pixel of 0, 0, 0 comes out with blue 1, so no pixel is zero in all three
// planes; other pixels are unchanged. It also finishes the pixels that the SSSE3 loop leaves over,
// and a count of 0 writes nothing.
void SplitPortable(const std::uint8_t* p, std::uint32_t count, std::uint8_t* red, std::uint8_t* green,
                   std::uint8_t* blue, bool blackApart) {
  for (std::uint32_t j = 0; j < count; ++j, p += 3) {
    std::uint8_t b = p[0];
    if (blackApart && (p[0] | p[1] | p[2]) == 0) b = 1;
    red[j] = p[2];
    green[j] = p[1];
    blue[j] = b;
  }
}

// 16 pixels at a time: 48 bytes shuffled into three planes.
__attribute__((target("ssse3"))) void SplitSsse3(const std::uint8_t* p, std::uint32_t count, std::uint8_t* red,
                                                 std::uint8_t* green, std::uint8_t* blue, bool blackApart) {
  // For plane k, the byte of pixel i sits at 3i + k of the 48: these pick
  // each of the three 16-byte loads' share (-1 gives zero).
  alignas(16) static const std::int8_t kPick[3][3][16] = {
      {{0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13}},
      {{1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14}},
      {{2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15}},
  };
  __m128i pick[3][3];
  for (int k = 0; k < 3; ++k) {
    for (int l = 0; l < 3; ++l) pick[k][l] = _mm_load_si128(reinterpret_cast<const __m128i*>(kPick[k][l]));
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi8(1);
  std::uint32_t j = 0;
  // Whole blocks only, so the 48-byte reads stay within the row: 35 pixels make two blocks and
  // leave 3.
  for (; j + kBlock <= count; j += kBlock, p += 3 * kBlock) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    __m128i plane[3];
    for (int k = 0; k < 3; ++k) {
      // Each output byte is picked from exactly one load and is zero in the other two, so OR joins
      // them. Blue of pixel 6 is byte 18 of the 48, which is byte 2 of the second load.
      plane[k] = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, pick[k][0]), _mm_shuffle_epi8(b, pick[k][1])),
                              _mm_shuffle_epi8(c, pick[k][2]));
    }
    // The compare gives 0xFF where all three planes are zero; masked to 1, it changes blue there
    // just as the portable loop does.
    if (blackApart) {
      const __m128i any = _mm_or_si128(_mm_or_si128(plane[0], plane[1]), plane[2]);
      plane[0] = _mm_or_si128(plane[0], _mm_and_si128(_mm_cmpeq_epi8(any, zero), one));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(blue + j), plane[0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(green + j), plane[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(red + j), plane[2]);
  }
  SplitPortable(p, count - j, red + j, green + j, blue + j, blackApart);
}

void SpreadBlock(const std::uint8_t* source, const std::uint32_t* first, std::uint8_t* out, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) out[i] = source[first[i]];
}

// Each block loads 16 bytes from its window's start even if it needs fewer, so the source has to
// be readable that far. A block that repeats column 5 throughout still reads columns 5 to 20.
__attribute__((target("ssse3"))) void SpreadSsse3(const std::uint8_t* source, const std::uint32_t* window,
                                                  const std::uint8_t* shuffle, const std::uint32_t* first,
                                                  std::uint8_t* out, std::uint32_t blocks) {
  for (std::uint32_t b = 0; b < blocks; ++b) {
    // This value marks a block whose columns do not fit one load; its shuffle bytes are not used.
    if (window[b] == 0xFFFFFFFFu) {
      SpreadBlock(source, first + kBlock * b, out + kBlock * b, kBlock);
      continue;
    }
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + window[b]));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shuffle + kBlock * b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kBlock * b), _mm_shuffle_epi8(v, s));
  }
}

// Start-up code that runs before this is set may still find it false and take the portable loops,
// which give the same bytes.
const bool kHasSsse3 = __builtin_cpu_supports("ssse3");

}  // namespace

void SplitBgrRow(const std::uint8_t* bgr, std::uint32_t count, std::uint8_t* red, std::uint8_t* green,
                 std::uint8_t* blue, bool blackApart) {
  if (kHasSsse3) {
    SplitSsse3(bgr, count, red, green, blue, blackApart);
  } else {
    SplitPortable(bgr, count, red, green, blue, blackApart);
  }
}

// Entry i of `first` is the source column for output column i. The shuffles are worked out once
// and serve every row. Tripling gives 0, 0, 0, 1, 1, 1 and so on; the second block starts at
// column 5, so its window is 5 and its shuffle begins 0, 0, 1, 1, 1. Columns after the last whole
// block get no window.
ColumnSpread::ColumnSpread(std::vector<std::uint32_t> first) : first_(std::move(first)) {
  const std::uint32_t blocks = static_cast<std::uint32_t>(first_.size()) / kBlock;
  window_.resize(blocks);
  shuffle_.resize(static_cast<std::size_t>(blocks) * kBlock);
  for (std::uint32_t b = 0; b < blocks; ++b) {
    const std::uint32_t* f = first_.data() + kBlock * b;
    window_[b] = f[0];
    for (std::uint32_t i = 0; i < kBlock; ++i) {
      // One load reaches the window's first column and the 15 after it. A column to its left, as
      // in a descending list, or 16 or more past it makes the block wide.
      if (f[i] < f[0] || f[i] - f[0] >= kBlock) {
        window_[b] = kWide;
        break;
      }
      shuffle_[kBlock * b + i] = static_cast<std::uint8_t>(f[i] - f[0]);
    }
  }
}

void ColumnSpread::Apply(const std::uint8_t* source, std::uint8_t* out) const {
  const std::uint32_t n = static_cast<std::uint32_t>(first_.size());
  const std::uint32_t blocks = static_cast<std::uint32_t>(window_.size());
  std::uint32_t done = 0;
  // Without SSSE3 `done` stays 0 and the plain lookup below covers the whole row. With it, 70
  // columns take four blocks and leave 6 for the lookup.
  if (kHasSsse3) {
    SpreadSsse3(source, window_.data(), shuffle_.data(), first_.data(), out, blocks);
    done = kBlock * blocks;
  }
  SpreadBlock(source, first_.data() + done, out + done, n - done);
}

}  // namespace bandmill
