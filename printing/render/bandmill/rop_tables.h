// The 256 ternary raster operations in two forms: one byte at a time, and
// along a run of destination bytes with a repeating pattern row.
#pragma once

#include <array>
#include <cstdint>

namespace bandmill {

using RopByteFn = std::uint8_t (*)(std::uint8_t destination, std::uint8_t source, std::uint8_t pattern);
// `pattern` points `patternLength - patternRemaining` bytes into its row;
// operations that ignore the pattern take neither it nor the two lengths.
using RopRunFn = void (*)(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* pattern,
                          std::uint16_t count, std::uint16_t patternRemaining, std::uint16_t patternLength);
// Stores `count` copies of `value`.
using StoreRunFn = void (*)(std::uint8_t* destination, std::uint8_t value, std::uint32_t count);
// The pattern copy (0xF0) of `count` bytes in each of `rows` rows, `stride`
// apart, and of each row's `planes` planes, `planeStride` apart. Row r, plane
// k takes laid-out pattern row (r modulo `patternRows`) × `planes` + k, each
// laid out from the run's first byte: `width` bytes, a whole number of
// `period`s, the laid-out rows one after the other.
using CopyPatternRowsFn = void (*)(std::uint8_t* destination, std::uint32_t stride, std::uint32_t rows,
                                   std::uint16_t planes, std::uint32_t planeStride, const std::uint8_t* pattern,
                                   std::uint16_t patternRows, std::uint32_t count, std::uint16_t period,
                                   std::uint16_t width);

extern const std::array<RopByteFn, 256> RopByteTable;

// The run kernels, one set per instruction set; every set computes the same
// bytes.
struct RopKernelSet {
  std::array<RopRunFn, 256> runs;
  StoreRunFn store;
  CopyPatternRowsFn copyPatternRows;
};

// The set in use: the AVX2 kernels when the processor has them, else the
// portable ones.
const RopKernelSet& RopKernels();

// Tests run both sets: kPortable forces the portable kernels, kBest restores
// the choice by processor and answers whether it is not the portable set.
enum class RopKernelChoice { kBest, kPortable };
bool ChooseRopKernels(RopKernelChoice choice);

// Whether an operation reads the source: the result bit for s = 1 differs from
// the one for s = 0 somewhere in its truth table.
constexpr bool RopUsesSource(std::uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
constexpr bool RopUsesPattern(std::uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }
constexpr bool RopUsesDestination(std::uint8_t code) { return ((code >> 1) & 0x55) != (code & 0x55); }

// Lays out a pattern row of `length` bytes from byte `phase` on, repeated to
// fill `width` bytes (a multiple of the length).
void RepeatPatternRow(std::uint8_t* out, const std::uint8_t* row, std::uint16_t length, std::uint16_t phase,
                      std::uint16_t width);

}  // namespace bandmill
