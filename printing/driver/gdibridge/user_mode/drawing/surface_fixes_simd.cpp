// Byte-shuffle kernels of the surface fixes. A block of 16-byte vectors is
// rearranged by a permutation fixed at compile time: each output vector is
// the OR of one pshufb per input vector it takes bytes from.
#include "printing/driver/gdibridge/user_mode/drawing/surface_fixes_simd.h"

#include <algorithm>
#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GB_SHUFFLES 1
#define GB_TARGET __attribute__((target("ssse3")))
#endif

namespace gdibridge::surface_rows {
namespace {

#ifdef GB_SHUFFLES
#define GB_TARGET_WIDE __attribute__((target("avx2")))
bool Supported() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
bool Wide() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
bool Supported() { return false; }
#endif

std::atomic<Vectors> limit{Vectors::kWide};

#ifdef GB_SHUFFLES
Vectors Level() {
  const Vectors has = Wide() ? Vectors::kWide : Supported() ? Vectors::kShuffles : Vectors::kNone;
  return std::min(has, limit.load(std::memory_order_relaxed));
}
#else
Vectors Level() { return Vectors::kNone; }
#endif
bool Active() { return Level() != Vectors::kNone; }

#ifdef GB_SHUFFLES
// Masks moving input byte source(j) to output byte j for a block of In
// input and Out output vectors; 0x80 clears a byte that comes from another
// input vector.
template <int In, int Out>
struct Shuffle {
  alignas(16) std::int8_t mask[Out][In][16];
  bool used[Out][In];
};

template <int In, int Out, class Source>
constexpr Shuffle<In, Out> MakeShuffle(Source source) {
  Shuffle<In, Out> s{};
  for (int k = 0; k < Out; ++k)
    for (int i = 0; i < In; ++i) {
      s.used[k][i] = false;
      for (int j = 0; j < 16; ++j) {
        const int from = source(16 * k + j);
        const bool here = from / 16 == i;
        s.mask[k][i][j] = static_cast<std::int8_t>(here ? from % 16 : -128);
        s.used[k][i] = s.used[k][i] || here;
      }
    }
  return s;
}

template <int In, int Out>
GB_TARGET inline void Apply(const Shuffle<In, Out>& s, const __m128i (&in)[In], __m128i (&out)[Out]) {
  for (int k = 0; k < Out; ++k) {
    __m128i v = _mm_setzero_si128();
    for (int i = 0; i < In; ++i)
      if (s.used[k][i])
        v = _mm_or_si128(v, _mm_shuffle_epi8(in[i], _mm_load_si128(reinterpret_cast<const __m128i*>(s.mask[k][i]))));
    out[k] = v;
  }
}

template <int N>
GB_TARGET inline void Load(const std::uint8_t* p, __m128i (&v)[N]) {
  for (int i = 0; i < N; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
}
template <int N>
GB_TARGET inline void Store(std::uint8_t* p, const __m128i (&v)[N]) {
  for (int i = 0; i < N; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * i), v[i]);
}

// 16 pixels of 3 bytes, red and blue exchanged.
constexpr auto kSwap = MakeShuffle<3, 3>([](int j) { return j % 3 == 0 ? j + 2 : j % 3 == 2 ? j - 2 : j; });
// 16 pixels of 4 bytes packed into 3 bytes.
constexpr auto kPack = MakeShuffle<4, 3>([](int j) { return j / 3 * 4 + j % 3; });
// 16 pixels of 3 bytes in reverse order.
constexpr auto kReverse24 = MakeShuffle<3, 3>([](int j) { return (15 - j / 3) * 3 + j % 3; });

GB_TARGET std::size_t SwapRedBlueShuffled(std::uint8_t* row, std::size_t count) {
  std::size_t x = 0;
  for (; x + 16 <= count; x += 16, row += 48) {
    __m128i in[3], out[3];
    Load(row, in);
    Apply(kSwap, in, out);
    Store(row, out);
  }
  return x;
}

GB_TARGET std::size_t Pack32To24Shuffled(std::uint8_t* row, std::size_t count) {
  // Block b is read from 64b whole before its 48 bytes go to 48b, which
  // ends at or before the next block's start.
  std::size_t x = 0;
  for (; x + 16 <= count; x += 16) {
    __m128i in[4], out[3];
    Load(row + 4 * x, in);
    Apply(kPack, in, out);
    Store(row + 3 * x, out);
  }
  return x;
}

GB_TARGET std::size_t ReversePixels24Shuffled(std::uint8_t* row, std::size_t count) {
  std::size_t lo = 0, hi = count;
  for (; hi - lo >= 32; lo += 16, hi -= 16) {
    __m128i front[3], back[3], out[3];
    Load(row + 3 * lo, front);
    Load(row + 3 * (hi - 16), back);
    Apply(kReverse24, back, out);
    Store(row + 3 * lo, out);
    Apply(kReverse24, front, out);
    Store(row + 3 * (hi - 16), out);
  }
  return lo;
}

// Nibble n with its bits reversed, as a byte's high nibble and as its low.
alignas(16) constexpr std::uint8_t kNibbleUp[16] = {0x00, 0x80, 0x40, 0xC0, 0x20, 0xA0, 0x60, 0xE0,
                                                    0x10, 0x90, 0x50, 0xD0, 0x30, 0xB0, 0x70, 0xF0};
alignas(16) constexpr std::uint8_t kNibbleDown[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                                      0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};

// Each byte's nibbles exchanged, or its bits reversed through the tables
// of the reversed nibbles.
template <ByteOrder Order>
GB_TARGET inline __m128i Within(__m128i v) {
  if constexpr (Order == ByteOrder::kPlain) {
    return v;
  } else {
    const __m128i low4 = _mm_set1_epi8(0x0F);
    const __m128i lo = _mm_and_si128(v, low4), hi = _mm_and_si128(_mm_srli_epi16(v, 4), low4);
    if constexpr (Order == ByteOrder::kNibblesSwapped) {
      return _mm_or_si128(_mm_slli_epi16(lo, 4), hi);
    } else {
      const __m128i up = _mm_load_si128(reinterpret_cast<const __m128i*>(kNibbleUp));
      const __m128i down = _mm_load_si128(reinterpret_cast<const __m128i*>(kNibbleDown));
      return _mm_or_si128(_mm_shuffle_epi8(up, lo), _mm_shuffle_epi8(down, hi));
    }
  }
}

// The same on 32-byte vectors.
template <ByteOrder Order>
GB_TARGET_WIDE inline __m256i WithinWide(__m256i v) {
  if constexpr (Order == ByteOrder::kPlain) {
    return v;
  } else {
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i lo = _mm256_and_si256(v, low4), hi = _mm256_and_si256(_mm256_srli_epi16(v, 4), low4);
    if constexpr (Order == ByteOrder::kNibblesSwapped) {
      return _mm256_or_si256(_mm256_slli_epi16(lo, 4), hi);
    } else {
      const __m256i up = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kNibbleUp)));
      const __m256i down = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kNibbleDown)));
      return _mm256_or_si256(_mm256_shuffle_epi8(up, lo), _mm256_shuffle_epi8(down, hi));
    }
  }
}

// 32 bytes loaded with their halves exchanged are reversed within each half.
template <ByteOrder Order>
GB_TARGET_WIDE inline __m256i TurnWide(__m256i v, __m256i reverse) {
  return WithinWide<Order>(_mm256_shuffle_epi8(v, reverse));
}

// 32 bytes with their two halves exchanged, which the loads do for free.
GB_TARGET_WIDE inline __m256i LoadHalvesSwapped(const std::uint8_t* p) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 1);
}

template <ByteOrder Order>
GB_TARGET_WIDE inline std::size_t ReverseBytesWide(std::uint8_t* row, std::size_t count) {
  const __m256i reverse = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10,
                                           9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  std::size_t i = 0, j = count;
  // Two vectors from each end at a time: the four are independent, which
  // keeps the shuffle units busy where one pair waits on its loads.
  for (; j - i >= 128; i += 64, j -= 64) {
    const __m256i a0 = LoadHalvesSwapped(row + i), a1 = LoadHalvesSwapped(row + i + 32);
    const __m256i b0 = LoadHalvesSwapped(row + j - 32), b1 = LoadHalvesSwapped(row + j - 64);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), TurnWide<Order>(b0, reverse));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i + 32), TurnWide<Order>(b1, reverse));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j - 32), TurnWide<Order>(a0, reverse));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j - 64), TurnWide<Order>(a1, reverse));
  }
  for (; j - i >= 64; i += 32, j -= 32) {
    const __m256i a = LoadHalvesSwapped(row + i);
    const __m256i b = LoadHalvesSwapped(row + j - 32);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), TurnWide<Order>(b, reverse));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j - 32), TurnWide<Order>(a, reverse));
  }
  if (j - i >= 32) {
    // A middle of 32 to 63 bytes: both ends read first, then written; where
    // the stores overlap each holds the same, rightly reversed, bytes.
    const __m256i a = LoadHalvesSwapped(row + i);
    const __m256i b = LoadHalvesSwapped(row + j - 32);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), TurnWide<Order>(b, reverse));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + j - 32), TurnWide<Order>(a, reverse));
    return count - count / 2;
  }
  return i;
}

template <ByteOrder Order>
GB_TARGET inline __m128i Turn(__m128i v, __m128i reverse) {
  return Within<Order>(_mm_shuffle_epi8(v, reverse));
}

// Goes on from `i` bytes done at each end.
template <ByteOrder Order>
GB_TARGET inline std::size_t ReverseBytesShuffled(std::uint8_t* row, std::size_t count, std::size_t i) {
  const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  if (2 * i >= count) return i;
  std::size_t j = count - i;
  for (; j - i >= 32; i += 16, j -= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), Turn<Order>(b, reverse));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + j - 16), Turn<Order>(a, reverse));
  }
  if (j - i >= 16) {
    // A middle of 16 to 31 bytes, as above.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), Turn<Order>(b, reverse));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + j - 16), Turn<Order>(a, reverse));
    return count - count / 2;
  }
  return i;
}

// The row loops are compiled for their vectors, so that each row's kernel
// and constants are inlined into them rather than called and set up per row.
template <ByteOrder Order>
GB_TARGET_WIDE std::size_t ReverseRowsWide(std::uint8_t* bits, std::size_t stride, std::size_t rows,
                                           std::size_t count) {
  std::size_t done = 0;
  for (std::size_t y = 0; y < rows; ++y) {
    std::uint8_t* row = bits + stride * y;
    done = ReverseBytesShuffled<Order>(row, count, ReverseBytesWide<Order>(row, count));
  }
  return done;
}

template <ByteOrder Order>
GB_TARGET std::size_t ReverseRowsNarrow(std::uint8_t* bits, std::size_t stride, std::size_t rows, std::size_t count) {
  std::size_t done = 0;
  for (std::size_t y = 0; y < rows; ++y) done = ReverseBytesShuffled<Order>(bits + stride * y, count, 0);
  return done;
}

template <ByteOrder Order>
std::size_t ReverseRowsShuffled(std::uint8_t* bits, std::size_t stride, std::size_t rows, std::size_t count) {
  return Level() == Vectors::kWide ? ReverseRowsWide<Order>(bits, stride, rows, count)
                                   : ReverseRowsNarrow<Order>(bits, stride, rows, count);
}
#endif

}  // namespace

Vectors VectorsInUse() { return Level(); }
void LimitVectors(Vectors most) { limit.store(most, std::memory_order_relaxed); }

#ifdef GB_SHUFFLES
std::size_t SwapRedBlue(std::uint8_t* row, std::size_t count) { return Active() ? SwapRedBlueShuffled(row, count) : 0; }
std::size_t Pack32To24(std::uint8_t* row, std::size_t count) { return Active() ? Pack32To24Shuffled(row, count) : 0; }
std::size_t ReversePixels24(std::uint8_t* row, std::size_t count) {
  return Active() ? ReversePixels24Shuffled(row, count) : 0;
}
std::size_t ReverseBytes(std::uint8_t* bits, std::size_t stride, std::size_t rows, std::size_t count, ByteOrder order) {
  if (!Active() || rows == 0) return 0;
  switch (order) {
    case ByteOrder::kNibblesSwapped: return ReverseRowsShuffled<ByteOrder::kNibblesSwapped>(bits, stride, rows, count);
    case ByteOrder::kBitsReversed: return ReverseRowsShuffled<ByteOrder::kBitsReversed>(bits, stride, rows, count);
    default: return ReverseRowsShuffled<ByteOrder::kPlain>(bits, stride, rows, count);
  }
}
#else
std::size_t SwapRedBlue(std::uint8_t*, std::size_t) { return 0; }
std::size_t Pack32To24(std::uint8_t*, std::size_t) { return 0; }
std::size_t ReversePixels24(std::uint8_t*, std::size_t) { return 0; }
std::size_t ReverseBytes(std::uint8_t*, std::size_t, std::size_t, std::size_t, ByteOrder) { return 0; }
#endif

}  // namespace gdibridge::surface_rows
