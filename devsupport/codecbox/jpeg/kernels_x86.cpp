// SSE2 and AVX2 kernels of the JPEG decoder. Each function is compiled for
// its own instruction set (target attributes, so nothing else in the library
// is) and is only handed out once the processor is known to run it. The
// arithmetic is the portable transform's, lane by lane: 32-bit products of
// the constants over 8192, rounded, so the bytes come out the same.
#include "devsupport/codecbox/jpeg/kernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <utility>

namespace codecbox {
namespace {

// The inverse transform's constants over 8192 (1.414213562, 1.082392200,
// 2.613125930, 0.765366865) and its rounding.
constexpr int kI1414 = 11585, kI1082 = 8867, kI2613 = 21407, kI0765 = 6270;
constexpr int kRound = 1 << 12;
constexpr int kFirstPassLimit = 1 << 15;  // the first pass's results are held within +-2^15
constexpr int kSampleBias = 4112;         // (x + 4112) >> 5: the level shift and rounding

// ---- AVX2: a block is eight rows of eight 32-bit lanes. --------------------

#define CODECBOX_AVX2 __attribute__((target("avx2")))
// The helpers of a kernel go into it, so its vectors stay in registers.
#define CODECBOX_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#define CODECBOX_INLINE __attribute__((always_inline)) inline

struct Avx2 {
  using V = __m256i;
  CODECBOX_AVX2_INLINE static V Add(V a, V b) { return _mm256_add_epi32(a, b); }
  CODECBOX_AVX2_INLINE static V Sub(V a, V b) { return _mm256_sub_epi32(a, b); }
  CODECBOX_AVX2_INLINE static V Mul(V x, int c) {
    const V p = _mm256_mullo_epi32(x, _mm256_set1_epi32(c));
    return _mm256_srai_epi32(_mm256_add_epi32(p, _mm256_set1_epi32(kRound)), 13);
  }
  CODECBOX_AVX2_INLINE static V Neg(V x) { return _mm256_sub_epi32(_mm256_setzero_si256(), x); }
};

// One 8-point pass over v0..v7, each lane a transform of its own, in the
// operations of S. A macro over named vectors: each instruction set's
// functions must be compiled for that set, and vectors kept in an array go
// through the stack.
#define CODECBOX_IDCT_PASS(S, v0, v1, v2, v3, v4, v5, v6, v7)                        \
  do {                                                                               \
    using V = S::V;                                                                  \
    const V e10 = S::Add(v0, v4), e11 = S::Sub(v0, v4);                              \
    const V e13 = S::Add(v2, v6);                                                    \
    const V e12 = S::Sub(S::Mul(S::Sub(v2, v6), kI1414), e13);                       \
    const V t0 = S::Add(e10, e13), t3 = S::Sub(e10, e13);                            \
    const V t1 = S::Add(e11, e12), t2 = S::Sub(e11, e12);                            \
    const V z13 = S::Add(v5, v3), z10 = S::Sub(v5, v3);                              \
    const V z11 = S::Add(v1, v7), z12 = S::Sub(v1, v7);                              \
    const V t7 = S::Add(z11, z13);                                                   \
    const V t11 = S::Mul(S::Sub(z11, z13), kI1414);                                  \
    const V z5 = S::Mul(S::Add(z10, z12), kI0765);                                   \
    const V t10 = S::Sub(S::Neg(S::Mul(z10, kI1082)), z5);                           \
    const V t12 = S::Sub(S::Mul(z12, kI2613), z5);                                   \
    const V t6 = S::Sub(t12, t7), t5 = S::Sub(t11, t6), t4 = S::Add(t10, t5);        \
    v0 = S::Add(t0, t7);                                                             \
    v7 = S::Sub(t0, t7);                                                             \
    v1 = S::Add(t1, t6);                                                             \
    v6 = S::Sub(t1, t6);                                                             \
    v2 = S::Add(t2, t5);                                                             \
    v5 = S::Sub(t2, t5);                                                             \
    v4 = S::Add(t3, t4);                                                             \
    v3 = S::Sub(t3, t4);                                                             \
  } while (0)

CODECBOX_AVX2_INLINE void Transpose8(__m256i& r0, __m256i& r1, __m256i& r2, __m256i& r3, __m256i& r4,
                                     __m256i& r5, __m256i& r6, __m256i& r7) {
  const __m256i t0 = _mm256_unpacklo_epi32(r0, r1), t1 = _mm256_unpackhi_epi32(r0, r1);
  const __m256i t2 = _mm256_unpacklo_epi32(r2, r3), t3 = _mm256_unpackhi_epi32(r2, r3);
  const __m256i t4 = _mm256_unpacklo_epi32(r4, r5), t5 = _mm256_unpackhi_epi32(r4, r5);
  const __m256i t6 = _mm256_unpacklo_epi32(r6, r7), t7 = _mm256_unpackhi_epi32(r6, r7);
  const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
  const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
  const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
  const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
  r0 = _mm256_permute2x128_si256(u0, u4, 0x20);
  r1 = _mm256_permute2x128_si256(u1, u5, 0x20);
  r2 = _mm256_permute2x128_si256(u2, u6, 0x20);
  r3 = _mm256_permute2x128_si256(u3, u7, 0x20);
  r4 = _mm256_permute2x128_si256(u0, u4, 0x31);
  r5 = _mm256_permute2x128_si256(u1, u5, 0x31);
  r6 = _mm256_permute2x128_si256(u2, u6, 0x31);
  r7 = _mm256_permute2x128_si256(u3, u7, 0x31);
}

CODECBOX_AVX2_INLINE __m256i ClampFirstPass(__m256i v) {
  return _mm256_max_epi32(_mm256_min_epi32(v, _mm256_set1_epi32(kFirstPassLimit)),
                          _mm256_set1_epi32(-kFirstPassLimit));
}

// A result as a sample: the level shift and rounding, still 32 bits.
CODECBOX_AVX2_INLINE __m256i Level(__m256i v) {
  return _mm256_srai_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(kSampleBias)), 5);
}

// Rows `row` and `row` + 1 from the low and high eight bytes of `v`.
CODECBOX_AVX2_INLINE void StoreTwoRows(__m128i v, std::uint8_t* out, int stride, int row) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + row * stride), v);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (row + 1) * stride), _mm_unpackhi_epi64(v, v));
}

// The samples of the row pass's results, column x in c_x with a lane per
// row: levelled, packed to bytes, and turned into rows by byte shuffles in
// place of a second transpose of 32-bit lanes.
CODECBOX_AVX2_INLINE void StoreColumns(__m256i c0, __m256i c1, __m256i c2, __m256i c3, __m256i c4, __m256i c5,
                                       __m256i c6, __m256i c7, std::uint8_t* out, int stride) {
  // Bytes of columns 0-3 (then 4-7): in each 128-bit lane four bytes a
  // column, rows 0-3 in the low lane and rows 4-7 in the high one.
  const __m256i left = _mm256_packus_epi16(_mm256_packs_epi32(Level(c0), Level(c1)),
                                           _mm256_packs_epi32(Level(c2), Level(c3)));
  const __m256i right = _mm256_packus_epi16(_mm256_packs_epi32(Level(c4), Level(c5)),
                                            _mm256_packs_epi32(Level(c6), Level(c7)));
  // Four bytes a row instead: each lane's 4 x 4 bytes transposed.
  const __m256i transpose4 = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                                              0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m256i l = _mm256_shuffle_epi8(left, transpose4), r = _mm256_shuffle_epi8(right, transpose4);
  // Each row's left half beside its right: rows 0, 1 | 4, 5, then 2, 3 | 6, 7.
  const __m256i rows0145 = _mm256_unpacklo_epi32(l, r), rows2367 = _mm256_unpackhi_epi32(l, r);
  StoreTwoRows(_mm256_castsi256_si128(rows0145), out, stride, 0);
  StoreTwoRows(_mm256_extracti128_si256(rows0145, 1), out, stride, 4);
  StoreTwoRows(_mm256_castsi256_si128(rows2367), out, stride, 2);
  StoreTwoRows(_mm256_extracti128_si256(rows2367, 1), out, stride, 6);
}

CODECBOX_AVX2 void InverseDctAvx2(std::int32_t* c, std::uint8_t* out, int stride) {
  const auto* p = reinterpret_cast<const __m256i*>(c);
  __m256i r0 = _mm256_load_si256(p), r1 = _mm256_load_si256(p + 1), r2 = _mm256_load_si256(p + 2);
  __m256i r3 = _mm256_load_si256(p + 3), r4 = _mm256_load_si256(p + 4), r5 = _mm256_load_si256(p + 5);
  __m256i r6 = _mm256_load_si256(p + 6), r7 = _mm256_load_si256(p + 7);
  CODECBOX_IDCT_PASS(Avx2, r0, r1, r2, r3, r4, r5, r6, r7);  // the columns, a lane each
  r0 = ClampFirstPass(r0), r1 = ClampFirstPass(r1), r2 = ClampFirstPass(r2), r3 = ClampFirstPass(r3);
  r4 = ClampFirstPass(r4), r5 = ClampFirstPass(r5), r6 = ClampFirstPass(r6), r7 = ClampFirstPass(r7);
  Transpose8(r0, r1, r2, r3, r4, r5, r6, r7);
  CODECBOX_IDCT_PASS(Avx2, r0, r1, r2, r3, r4, r5, r6, r7);  // the rows, a lane each
  StoreColumns(r0, r1, r2, r3, r4, r5, r6, r7, out, stride);
}

// Sixteen pixels at a time: each output byte is taken from the Y row or from
// the Cb, Cr pairs by a byte shuffle.
CODECBOX_AVX2 void Upsample420Avx2(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                                    std::uint8_t* out, std::size_t pixels) {
  // For output bytes 16k..16k+15 of a group of 16 pixels: the Y index, or
  // 0x80 (none), and the index into the Cb, Cr pairs.
  alignas(16) static const std::int8_t kFromY[3][16] = {
      {0, -128, -128, 1, -128, -128, 2, -128, -128, 3, -128, -128, 4, -128, -128, 5},
      {-128, -128, 6, -128, -128, 7, -128, -128, 8, -128, -128, 9, -128, -128, 10, -128},
      {-128, 11, -128, -128, 12, -128, -128, 13, -128, -128, 14, -128, -128, 15, -128, -128},
  };
  alignas(16) static const std::int8_t kFromChroma[3][16] = {
      {-128, 0, 1, -128, 0, 1, -128, 2, 3, -128, 2, 3, -128, 4, 5, -128},
      {4, 5, -128, 6, 7, -128, 6, 7, -128, 8, 9, -128, 8, 9, -128, 10},
      {11, -128, 10, 11, -128, 12, 13, -128, 12, 13, -128, 14, 15, -128, 14, 15},
  };
  std::size_t x = 0;
  for (; x + 16 <= pixels; x += 16, out += 48) {
    const __m128i yy = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x));
    const __m128i pairs = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb + x / 2)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr + x / 2)));
    for (int k = 0; k < 3; ++k) {
      const __m128i a = _mm_shuffle_epi8(yy, _mm_load_si128(reinterpret_cast<const __m128i*>(kFromY[k])));
      const __m128i b = _mm_shuffle_epi8(pairs, _mm_load_si128(reinterpret_cast<const __m128i*>(kFromChroma[k])));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), _mm_or_si128(a, b));
    }
  }
  kJpegPortableKernels.upsample420(y + x, cb + x / 2, cr + x / 2, out, pixels - x);
}

// ---- SSE2: a block is eight rows of two halves of four lanes. -------------

struct Sse2 {
  using V = __m128i;
  CODECBOX_INLINE static V Add(V a, V b) { return _mm_add_epi32(a, b); }
  CODECBOX_INLINE static V Sub(V a, V b) { return _mm_sub_epi32(a, b); }
  // SSE2 has no 32-bit low product: the even and the odd lanes' 64-bit
  // products, whose low halves are the same for signed numbers.
  CODECBOX_INLINE static V Mul(V x, int c) {
    const V k = _mm_set1_epi32(c);
    const V even = _mm_mul_epu32(x, k);
    const V odd = _mm_mul_epu32(_mm_srli_epi64(x, 32), k);
    const V p = _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
    return _mm_srai_epi32(_mm_add_epi32(p, _mm_set1_epi32(kRound)), 13);
  }
  CODECBOX_INLINE static V Neg(V x) { return _mm_sub_epi32(_mm_setzero_si128(), x); }
  CODECBOX_INLINE static V Clamp(V x) {
    const V hi = _mm_set1_epi32(kFirstPassLimit), lo = _mm_set1_epi32(-kFirstPassLimit);
    const V over = _mm_cmpgt_epi32(x, hi), under = _mm_cmplt_epi32(x, lo);
    x = _mm_or_si128(_mm_and_si128(over, hi), _mm_andnot_si128(over, x));
    return _mm_or_si128(_mm_and_si128(under, lo), _mm_andnot_si128(under, x));
  }
};

CODECBOX_INLINE void Transpose4(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  const __m128i t0 = _mm_unpacklo_epi32(a, b), t1 = _mm_unpackhi_epi32(a, b);
  const __m128i t2 = _mm_unpacklo_epi32(c, d), t3 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(t0, t2);
  b = _mm_unpackhi_epi64(t0, t2);
  c = _mm_unpacklo_epi64(t1, t3);
  d = _mm_unpackhi_epi64(t1, t3);
}

CODECBOX_INLINE void StoreSamples(__m128i lo, __m128i hi, std::uint8_t* out) {
  const __m128i bias = _mm_set1_epi32(kSampleBias);
  const __m128i words =
      _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(lo, bias), 5), _mm_srai_epi32(_mm_add_epi32(hi, bias), 5));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}

// Rows as two halves: aN columns 0-3 of row N, bN columns 4-7.
void InverseDctSse2(std::int32_t* c, std::uint8_t* out, int stride) {
  const auto* p = reinterpret_cast<const __m128i*>(c);
  __m128i a0 = _mm_load_si128(p), b0 = _mm_load_si128(p + 1), a1 = _mm_load_si128(p + 2);
  __m128i b1 = _mm_load_si128(p + 3), a2 = _mm_load_si128(p + 4), b2 = _mm_load_si128(p + 5);
  __m128i a3 = _mm_load_si128(p + 6), b3 = _mm_load_si128(p + 7), a4 = _mm_load_si128(p + 8);
  __m128i b4 = _mm_load_si128(p + 9), a5 = _mm_load_si128(p + 10), b5 = _mm_load_si128(p + 11);
  __m128i a6 = _mm_load_si128(p + 12), b6 = _mm_load_si128(p + 13), a7 = _mm_load_si128(p + 14);
  __m128i b7 = _mm_load_si128(p + 15);
  CODECBOX_IDCT_PASS(Sse2, a0, a1, a2, a3, a4, a5, a6, a7);
  CODECBOX_IDCT_PASS(Sse2, b0, b1, b2, b3, b4, b5, b6, b7);
  a0 = Sse2::Clamp(a0), a1 = Sse2::Clamp(a1), a2 = Sse2::Clamp(a2), a3 = Sse2::Clamp(a3);
  a4 = Sse2::Clamp(a4), a5 = Sse2::Clamp(a5), a6 = Sse2::Clamp(a6), a7 = Sse2::Clamp(a7);
  b0 = Sse2::Clamp(b0), b1 = Sse2::Clamp(b1), b2 = Sse2::Clamp(b2), b3 = Sse2::Clamp(b3);
  b4 = Sse2::Clamp(b4), b5 = Sse2::Clamp(b5), b6 = Sse2::Clamp(b6), b7 = Sse2::Clamp(b7);
  // The transpose as four 4 x 4 blocks: the upper right and lower left swap.
  Transpose4(a0, a1, a2, a3);
  Transpose4(b0, b1, b2, b3);
  Transpose4(a4, a5, a6, a7);
  Transpose4(b4, b5, b6, b7);
  std::swap(b0, a4), std::swap(b1, a5), std::swap(b2, a6), std::swap(b3, a7);
  CODECBOX_IDCT_PASS(Sse2, a0, a1, a2, a3, a4, a5, a6, a7);
  CODECBOX_IDCT_PASS(Sse2, b0, b1, b2, b3, b4, b5, b6, b7);
  Transpose4(a0, a1, a2, a3);
  Transpose4(b0, b1, b2, b3);
  Transpose4(a4, a5, a6, a7);
  Transpose4(b4, b5, b6, b7);
  std::swap(b0, a4), std::swap(b1, a5), std::swap(b2, a6), std::swap(b3, a7);
  StoreSamples(a0, b0, out);
  StoreSamples(a1, b1, out + stride);
  StoreSamples(a2, b2, out + 2 * stride);
  StoreSamples(a3, b3, out + 3 * stride);
  StoreSamples(a4, b4, out + 4 * stride);
  StoreSamples(a5, b5, out + 5 * stride);
  StoreSamples(a6, b6, out + 6 * stride);
  StoreSamples(a7, b7, out + 7 * stride);
}

}  // namespace

bool JpegX86Kernels(JpegKernelSet set, JpegKernels* kernels) {
  switch (set) {
    case JpegKernelSet::kAvx2:
      if (!__builtin_cpu_supports("avx2")) return false;
      *kernels = {InverseDctAvx2, Upsample420Avx2};
      return true;
    case JpegKernelSet::kSse2:
      // Byte shuffles came after SSE2: its rows are upsampled the portable way.
      *kernels = {InverseDctSse2, kJpegPortableKernels.upsample420};
      return true;
    case JpegKernelSet::kPortable:
      break;
  }
  return false;
}

}  // namespace codecbox

#else

namespace codecbox {
bool JpegX86Kernels(JpegKernelSet, JpegKernels*) { return false; }
}  // namespace codecbox

#endif
