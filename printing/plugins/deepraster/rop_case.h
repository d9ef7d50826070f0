// What one row routine of a blit is specialised for, and the two ways of
// running it: generated machine code, or the portable evaluator.
//
// A row holds three planes (red, green, blue). The routine gets the row's
// source, destination and pattern starts and, for each plane in turn, combines
// `count` bytes: D from the destination, S from the source (one bit per
// pixel, most significant first, a 0 bit giving the text colour's byte and a
// 1 bit the background colour's; or one byte), P from the pattern row
// (starting at `patternPhase` and wrapping after `patternWidth`) or the solid
// colour's byte. AND is the minimum, OR the maximum, XOR bitwise, NOT 255 - v.
#pragma once

#include <cstdint>

namespace deepraster {

struct RopCase {
  std::uint8_t code = 0xCC;
  bool patterned = false;          // P comes from the pattern row
  std::uint8_t solid[3] = {};      // P of each plane otherwise
  std::uint32_t sourceStride = 0;  // bytes from one source plane to the next (24-bit sources)
  std::uint32_t destinationStride = 0;
  std::uint16_t patternWidth = 0;
  std::uint16_t patternPhase = 0;
  std::uint32_t count = 0;         // pixels per plane, at least 1
  std::uint8_t sourceBits = 24;    // 1 (read directly) or 24
  std::uint8_t text[3] = {};       // a one-bit source's 0 bits
  std::uint8_t back[3] = {};       // and its 1 bits
};

// The portable evaluator: interprets the operation's name for every pixel.
void EvaluateRopRow(const RopCase& rop, const std::uint8_t* source, std::uint8_t* destination,
                    const std::uint8_t* pattern);
// One pixel by name, as the evaluator computes it.
std::uint8_t EvaluateRopName(const char* name, std::uint8_t d, std::uint8_t s, std::uint8_t p);

}  // namespace deepraster
