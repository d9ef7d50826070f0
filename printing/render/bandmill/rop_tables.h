// The 256 ternary raster operations in two forms: one byte at a time, and
// along a run of destination bytes with a repeating pattern row.
#pragma once

#include <array>
#include <cstdint>

namespace bandmill {

using RopByteFn = std::uint8_t (*)(std::uint8_t destination, std::uint8_t source, std::uint8_t pattern);
using RopRunFn = void (*)(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* pattern,
                          std::uint16_t count, std::uint16_t patternRemaining, std::uint16_t patternLength);

extern const std::array<RopByteFn, 256> RopByteTable;
extern const std::array<RopRunFn, 256> RopRunTable;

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
