// The run kernels of the 256 raster operations, compiled once for every
// instruction set the library carries: rop_tables.cpp builds the portable set,
// rop_kernels_avx2.cpp the same code for AVX2. Include it only there, after
// defining BANDMILL_KERNEL_TARGET (empty, or a target attribute) and
// BANDMILL_KERNEL_VECTOR (the vector width in bytes); everything
// here has internal linkage, so the two sets never mix.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "printing/render/bandmill/rop_tables.h"

#if !defined(BANDMILL_KERNEL_TARGET) || !defined(BANDMILL_KERNEL_VECTOR)
#error "define BANDMILL_KERNEL_TARGET and BANDMILL_KERNEL_VECTOR before including rop_kernels.h"
#endif

namespace bandmill {
namespace {

// Result bit = bit (4p + 2s + d) of the code: the code is a sum of minterms,
// each selected at compile time, so every entry is straight-line code for its
// own operation and the compiler folds it to the few operations it needs.
// T is a byte, a 64-bit word or a vector of bytes: the operations are bitwise.
template <int I, typename T>
BANDMILL_KERNEL_TARGET constexpr T Minterm(T d, T s, T p) {
  const T pp = (I & 4) ? p : static_cast<T>(~p);
  const T ss = (I & 2) ? s : static_cast<T>(~s);
  const T dd = (I & 1) ? d : static_cast<T>(~d);
  return static_cast<T>(pp & ss & dd);
}

template <std::uint8_t C, typename T, int... I>
BANDMILL_KERNEL_TARGET constexpr T Combine(T d, T s, T p, std::integer_sequence<int, I...>) {
  return static_cast<T>((T{} | ... | (((C >> I) & 1) ? Minterm<I>(d, s, p) : T{})));
}

template <std::uint8_t C, typename T>
BANDMILL_KERNEL_TARGET constexpr T Apply(T d, T s, T p) {
  return Combine<C>(d, s, p, std::make_integer_sequence<int, 8>{});
}

// A vector of the target's width: 16 bytes (SSE2) in the portable set, 32
// (AVX2) in the other.
using Vector = std::uint8_t __attribute__((vector_size(BANDMILL_KERNEL_VECTOR)));
constexpr std::uint32_t kVector = BANDMILL_KERNEL_VECTOR;

template <typename T>
BANDMILL_KERNEL_TARGET inline T Load(const std::uint8_t* p) {
  T v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
BANDMILL_KERNEL_TARGET inline void Store(std::uint8_t* p, T v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// Bytes from p to the next vector boundary (0 when already there): long runs
// store whole aligned vectors, since a store that straddles two cache lines
// costs two.
inline std::uint32_t ToVectorBoundary(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(-reinterpret_cast<std::uintptr_t>(p) & (kVector - 1));
}

// A store run: a first vector, whole aligned vectors, then one last vector
// that overlaps the ones before it (storing the same bytes twice is harmless),
// so short tails cost no byte loop.
BANDMILL_KERNEL_TARGET void StoreRunKernel(std::uint8_t* __restrict dst, std::uint8_t value, std::uint32_t n) {
  if (n >= kVector) {
    const Vector v = Vector{} + value;
    Store(dst, v);
    std::uint32_t i = n >= 2 * kVector ? ToVectorBoundary(dst) : kVector;
    if (i == 0) i = kVector;
#pragma GCC unroll 4
    for (; i + kVector <= n; i += kVector) Store(dst + i, v);
    if (i < n) Store(dst + n - kVector, v);
    return;
  }
  if (n >= 8) {
    const std::uint64_t v = 0x0101010101010101ull * value;
    std::uint32_t i = 0;
    for (; i + 8 <= n; i += 8) Store(dst + i, v);
    if (i < n) Store(dst + n - 8, v);
    return;
  }
  for (std::uint32_t i = 0; i < n; ++i) dst[i] = value;
}

// The operation on one unit at offset i: a vector, a 64-bit word or a byte.
// An operand the operation ignores is taken as 0, which folds its terms away
// at compile time.
template <std::uint8_t C, typename T>
BANDMILL_KERNEL_TARGET inline void RopUnit(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                                           const std::uint8_t* __restrict pat, std::uint32_t i) {
  const T d = RopUsesDestination(C) ? Load<T>(dst + i) : T{};
  const T s = RopUsesSource(C) ? Load<T>(src + i) : T{};
  const T p = RopUsesPattern(C) ? Load<T>(pat + i) : T{};
  Store(dst + i, Apply<C>(d, s, p));
}

// One stretch of a run inside one pass over the pattern row: no wrap test in
// the loop, and whole aligned vectors in the middle. An operation that
// ignores the destination starts and ends on vectors that overlap the aligned
// ones, as the store run does; one that reads it must not see a byte it has
// already written, and reaches the boundary and ends in words and bytes.
template <std::uint8_t C>
BANDMILL_KERNEL_TARGET inline void RopStretch(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                                              const std::uint8_t* __restrict pat, std::uint32_t n) {
  constexpr bool kDestination = RopUsesDestination(C);
  std::uint32_t i = 0;
  if (n >= 2 * kVector) {
    const std::uint32_t head = ToVectorBoundary(dst);
    if constexpr (!kDestination) {
      RopUnit<C, Vector>(dst, src, pat, 0);
      i = head == 0 ? kVector : head;
    } else {
      for (; i + 8 <= head; i += 8) RopUnit<C, std::uint64_t>(dst, src, pat, i);
      for (; i < head; ++i) RopUnit<C, std::uint8_t>(dst, src, pat, i);
    }
  }
#pragma GCC unroll 2
  for (; i + kVector <= n; i += kVector) RopUnit<C, Vector>(dst, src, pat, i);
  if (i == n) return;
  if constexpr (!kDestination) {
    if (n >= kVector) {
      RopUnit<C, Vector>(dst, src, pat, n - kVector);
      return;
    }
  }
  for (; i + 8 <= n; i += 8) RopUnit<C, std::uint64_t>(dst, src, pat, i);
  for (; i < n; ++i) RopUnit<C, std::uint8_t>(dst, src, pat, i);
}

// Short pattern rows are laid out a few times over in a local buffer, from
// the current phase on, so that stretches are long; the result is the same as
// stepping through the row byte by byte.
constexpr std::uint16_t kWidePattern = 256;

template <std::uint8_t C>
BANDMILL_KERNEL_TARGET void RopRun(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* pat,
                                   std::uint16_t count, std::uint16_t remaining, std::uint16_t length) {
  constexpr bool kSource = RopUsesSource(C);
  if (count == 0) return;
  if constexpr (C == 0x00 || C == 0xFF) {
    StoreRunKernel(dst, C, count);
  } else if constexpr (C == 0xAA) {
    return;
  } else if constexpr (!RopUsesPattern(C)) {
    RopStretch<C>(dst, kSource ? src : nullptr, nullptr, count);
  } else {
    if (remaining == 0) {
      remaining = length;
      pat -= length;
    }
    std::uint8_t wide[kWidePattern];
    if (length < kWidePattern / 2 && count > remaining) {
      const std::uint8_t* row = pat - (length - remaining);
      const std::uint16_t phase = static_cast<std::uint16_t>(length - remaining);
      const std::uint16_t w = static_cast<std::uint16_t>(kWidePattern / length * length);
      RepeatPatternRow(wide, row, length, phase, w);
      pat = wide;
      remaining = length = w;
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

// The pattern copy (0xF0) of a laid-out pattern row: `pat` holds `width`
// bytes of the row from the run's first byte on, a whole number of periods.
// When the period divides the vector, every aligned vector of the run holds
// the same bytes, so the middle of the run is stores only.
BANDMILL_KERNEL_TARGET inline void CopyPatternRun(std::uint8_t* __restrict dst, const std::uint8_t* __restrict pat,
                                                  std::uint32_t n, std::uint16_t period, std::uint16_t width) {
  // A period that divides the vector is a power of two: offsets into the
  // pattern are masked, not divided.
  if (n >= 2 * kVector && kVector % period == 0 && width >= period + kVector) {
    const std::uint32_t wrap = period - 1u;
    Store(dst, Load<Vector>(pat));
    std::uint32_t i = ToVectorBoundary(dst);
    if (i == 0) i = kVector;
    const Vector v = Load<Vector>(pat + (i & wrap));
#pragma GCC unroll 4
    for (; i + kVector <= n; i += kVector) Store(dst + i, v);
    if (i < n) Store(dst + n - kVector, Load<Vector>(pat + ((n - kVector) & wrap)));
    return;
  }
  while (n > 0) {
    const std::uint32_t stretch = n < width ? n : width;
    RopStretch<0xF0>(dst, nullptr, pat, stretch);
    dst += stretch;
    n -= stretch;
  }
}

// The pattern copy of a block of rows, `stride` bytes apart, each of
// `planes` planes `planeStride` bytes apart, in one call, so that a row costs
// no call of its own and the rows are written in memory order. Row r, plane
// k takes laid-out pattern row (r modulo `patternRows`) × `planes` + k; the
// laid-out rows are `width` bytes each, one after the other.
BANDMILL_KERNEL_TARGET void CopyPatternRowsKernel(std::uint8_t* dst, std::uint32_t stride, std::uint32_t rows,
                                                  std::uint16_t planes, std::uint32_t planeStride,
                                                  const std::uint8_t* pat, std::uint16_t patternRows, std::uint32_t n,
                                                  std::uint16_t period, std::uint16_t width) {
  std::uint16_t pr = 0;
  for (std::uint32_t r = 0; r < rows; ++r, dst += stride) {
    const std::uint8_t* rowPattern = pat + static_cast<std::size_t>(pr) * planes * width;
    for (std::uint16_t k = 0; k < planes; ++k) {
      CopyPatternRun(dst + k * planeStride, rowPattern + static_cast<std::size_t>(k) * width, n, period, width);
    }
    if (++pr == patternRows) pr = 0;
  }
}

template <std::size_t... C>
constexpr RopKernelSet MakeKernelSet(std::index_sequence<C...>) {
  return {{&RopRun<static_cast<std::uint8_t>(C)>...}, &StoreRunKernel, &CopyPatternRowsKernel};
}

}  // namespace
}  // namespace bandmill
