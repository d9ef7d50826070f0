// The ternary raster operations by name: the published reverse-Polish names
// (operands D destination, S source, P pattern, the constant 0; operators a
// AND, o OR, x XOR, n NOT) and the flags derived from them.
#pragma once

#include <cstdint>
#include <string>

namespace deepraster {

// The names of codes 0x00 to 0x7F, NUL-padded.
extern const char RopNames[128][12];

// The name of any code: those of 0x80 and above come from the name of
// 255 - code, with a trailing n removed, or one appended.
std::string RopName(std::uint8_t code);

enum RopFlag : std::uint8_t {
  kRopUsesSource = 1,
  kRopUsesPattern = 2,
  kRopUsesDestination = 4,
  kRopStackForm = 8,    // two operand letters in a row after the first operator
  kRopOneOperand = 16,  // exactly one operand letter kind
  kRopTwoOperands = 32,
};

// One byte per code, derived from the names once.
extern const std::uint8_t* const RopFlags;

}  // namespace deepraster
