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

inline constexpr FaxCode kFaxEol{0x001, 12};
inline constexpr FaxCode kFaxPassCode{0x1, 4};        // 0001
inline constexpr FaxCode kFaxHorizontalCode{0x1, 3};  // 001
// Vertical codes by a1 - b1 + 3 (VL3, VL2, VL1, V0, VR1, VR2, VR3).
extern const FaxCode kFaxVerticalCodes[7];

// Decoder lookups. A run code is found by indexing the colour's code number
// table with the next 12 (white) or 13 (black) bits; the code number indexes
// kFaxRunEntries.
enum FaxRunKind : std::uint8_t {
  kFaxTerminating,
  kFaxMakeUp,
  kFaxEolCode,     // 000000000001
  kFaxZeroBits,    // twelve 0 bits
  kFaxInvalidCode, // anything else
};

struct FaxRunEntry {
  std::uint8_t length;  // code length in bits
  FaxRunKind kind;
  std::uint16_t run;
};

inline constexpr int kFaxWhiteLookupBits = 12;
inline constexpr int kFaxBlackLookupBits = 13;

struct FaxDecodeTables {
  std::uint8_t whiteNumbers[1 << kFaxWhiteLookupBits];
  std::uint8_t blackNumbers[1 << kFaxBlackLookupBits];
  FaxRunEntry entries[256];
  // Two-dimensional mode by the next 7 bits.
  std::uint8_t modeLength[128];
  std::int8_t mode[128];
};

// Two-dimensional modes as decoded; vertical modes are their offset a1 - b1.
inline constexpr std::int8_t kFaxModePass = 10;
inline constexpr std::int8_t kFaxModeHorizontal = 11;
inline constexpr std::int8_t kFaxModeNone = 12;  // no mode code starts here (an EOL, fill or an extension)

const FaxDecodeTables& FaxTables();

}  // namespace codecbox
