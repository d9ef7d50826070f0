// Copies and comparisons of the image cache on 32-byte vectors.
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache_rows.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define GB_DIB_VECTORS 1
#define GB_TARGET_WIDE __attribute__((target("avx2")))
#endif

namespace gdibridge::dib_rows {
namespace {

std::atomic<bool> allowed{true};

#ifdef GB_DIB_VECTORS
bool Wide() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && allowed.load(std::memory_order_relaxed);
}

// At least 64 bytes: an unaligned head, aligned stores, an unaligned tail
// that may overlap the last of them.
GB_TARGET_WIDE void CopyWide(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
  std::size_t i = 32 - (reinterpret_cast<std::uintptr_t>(to) & 31);
  for (; i + 32 <= count; i += 32)
    _mm256_store_si256(reinterpret_cast<__m256i*>(to + i), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
  if (i < count)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + count - 32),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + count - 32)));
}

GB_TARGET_WIDE inline __m256i Differs(const std::uint8_t* a, const std::uint8_t* b) {
  return _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)));
}

// Four independent accumulations of the differing bits, tested once.
GB_TARGET_WIDE bool SameWide(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
  __m256i d0 = _mm256_setzero_si256(), d1 = d0, d2 = d0, d3 = d0;
  std::size_t i = 0;
  for (; i + 128 <= count; i += 128) {
    d0 = _mm256_or_si256(d0, Differs(a + i, b + i));
    d1 = _mm256_or_si256(d1, Differs(a + i + 32, b + i + 32));
    d2 = _mm256_or_si256(d2, Differs(a + i + 64, b + i + 64));
    d3 = _mm256_or_si256(d3, Differs(a + i + 96, b + i + 96));
  }
  for (; i + 32 <= count; i += 32) d0 = _mm256_or_si256(d0, Differs(a + i, b + i));
  const __m256i d = _mm256_or_si256(_mm256_or_si256(d0, d1), _mm256_or_si256(d2, d3));
  return _mm256_testz_si256(d, d) != 0 && std::memcmp(a + i, b + i, count - i) == 0;
}
#endif

}  // namespace

void UseVectors(bool use) { allowed.store(use, std::memory_order_relaxed); }

void CopyBits(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
#ifdef GB_DIB_VECTORS
  if (count >= 64 && Wide()) return CopyWide(to, from, count);
#endif
  std::memcpy(to, from, count);
}

bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
#ifdef GB_DIB_VECTORS
  if (count >= 128 && Wide()) return SameWide(a, b, count);
#endif
  return std::memcmp(a, b, count) == 0;
}

}  // namespace gdibridge::dib_rows
