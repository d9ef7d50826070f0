// Code words of the fax codings: the run-length codes of the one-dimensional
// coding (terminating codes 0-63, make-up codes 64-1728 per colour, the
// extended make-up codes 1792-2560 shared by both colours) and the mode codes
// of the two-dimensional coding, plus the lookup tables the decoder reads them
// with.
#pragma once

#include <cstdint>

namespace codecbox {

// A code word: `length` bits, right-aligned in `bits`, sent most significant first.
struct FaxCode {
  std::uint16_t bits;
  std::uint8_t length;
};

enum FaxColour : int { kFaxWhite = 0, kFaxBlack = 1 };

inline constexpr int kFaxMakeUpCount = 27;   // 64, 128, ... 1728
inline constexpr int kFaxExtendedCount = 13; // 1792, 1856, ... 2560

// Codes by run length for the encoder.
const FaxCode& FaxTerminatingCode(int colour, int run);     // run 0..63
const FaxCode& FaxMakeUpCode(int colour, int run);          // run 64..1728, a multiple of 64
const FaxCode& FaxExtendedMakeUpCode(int run);               // run 1792..2560, a multiple of 64

// A run shorter than 1792 as one code word: its make-up code (for 64 and
// more) and then its terminating code, at most 25 bits, packed as
// (bits << 5) | length.
inline constexpr int kFaxShortRunLimit = 1792;
struct FaxRunCodeTable {
  std::uint32_t byColour[2][kFaxShortRunLimit];
};
extern const FaxRunCodeTable kFaxRunCodes;

// The codes of a white run of `width` (a whole white row) as the encoder
// writes them, packed as (bits << 5) | length; 0 when they take more than
// 27 bits.
std::uint32_t FaxWhiteRowCode(int width);

inline constexpr FaxCode kFaxEol{0x001, 12};
inline constexpr FaxCode kFaxPassCode{0x1, 4};        // 0001
inline constexpr FaxCode kFaxHorizontalCode{0x1, 3};  // 001
// Vertical codes by a1 - b1 + 3 (VL3, VL2, VL1, V0, VR1, VR2, VR3).
extern const FaxCode kFaxVerticalCodes[7];

// Decoder lookups: a run code by the next 12 (white) or 13 (black) bits, as
// (run << 4) | code length, one load a code. Terminating codes have runs
// below 64, make-up codes 64 and more; runs from kFaxRunEol on mark what is
// no run code.
inline constexpr int kFaxWhiteLookupBits = 12;
inline constexpr int kFaxBlackLookupBits = 13;
inline constexpr std::uint16_t kFaxRunEol = 4093;      // 000000000001
inline constexpr std::uint16_t kFaxRunZeros = 4094;    // twelve 0 bits
inline constexpr std::uint16_t kFaxRunInvalid = 4095;  // anything else
inline constexpr int FaxEntryRun(std::uint16_t e) { return e >> 4; }
inline constexpr int FaxEntryLength(std::uint16_t e) { return e & 15; }

struct FaxDecodeTables {
  std::uint16_t white[1 << kFaxWhiteLookupBits];
  std::uint16_t black[1 << kFaxBlackLookupBits];
  // Two-dimensional mode by the next 7 bits, as mode * 256 + code length.
  std::int16_t modes[128];
};
inline constexpr int FaxModeOf(std::int16_t e) { return e >> 8; }
inline constexpr int FaxModeLength(std::int16_t e) { return e & 0xFF; }

// Two-dimensional modes as decoded; vertical modes are their offset a1 - b1.
inline constexpr std::int8_t kFaxModePass = 10;
inline constexpr std::int8_t kFaxModeHorizontal = 11;
inline constexpr std::int8_t kFaxModeNone = 12;  // no mode code starts here (an EOL, fill or an extension)

extern const FaxDecodeTables kFaxDecodeTables;

}  // namespace codecbox
