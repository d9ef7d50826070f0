// The code tables of ITU-T T.4 (Tables 1 to 3 and the extended make-up codes)
// written as bit strings, most significant bit first, and turned into code
// words and decoder lookups once.
#include "devsupport/codecbox/fax/tables.h"

#include <algorithm>
#include <array>

namespace codecbox {
namespace {

// Each table here is derived from the bit strings that follow: the strings become FaxCode arrays,
// and from those arrays come both the decoder's prefix lookups and the encoder's packed run codes,
// so the two directions agree on each run code. The mode lookups are built the same way from the
// pass, horizontal and vertical code words. Nearly all of this is evaluated at compile time, which
// is why the constexpr arrays and helpers must stand before the builders that read them.
// FaxWhiteRowCode is the exception: it joins codes from the finished tables when called. In the
// terminating lists a string's index is its run length, so the order is part of the data.
constexpr const char* kWhiteTerminatingText[64] = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100",
};

constexpr const char* kBlackTerminatingText[64] = {
    "0000110111",   "010",          "11",           "10",           "011",
    "0011",         "0010",         "00011",        "000101",       "000100",
    "0000100",      "0000101",      "0000111",      "00000100",     "00000111",
    "000011000",    "0000010111",   "0000011000",   "0000001000",   "00001100111",
    "00001101000",  "00001101100",  "00000110111",  "00000101000",  "00000010111",
    "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010",
    "000011010011", "000011010100", "000011010101", "000011010110", "000011010111",
    "000001101100", "000001101101", "000011011010", "000011011011", "000001010100",
    "000001010101", "000001010110", "000001010111", "000001100100", "000001100101",
    "000001010010", "000001010011", "000000100100", "000000110111", "000000111000",
    "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111",
};

// 64, 128, ... 1728.
constexpr const char* kWhiteMakeUpText[kFaxMakeUpCount] = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011",
};

// The longest codes here have 13 bits, which is why the black lookup needs 13 index bits while 12
// do for white.
constexpr const char* kBlackMakeUpText[kFaxMakeUpCount] = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",
    "000000110100",  "000000110101",  "0000001101100", "0000001101101", "0000001001010",
    "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
    "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
    "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101",
};

// 1792, 1856, ... 2560, the same for both colours.
constexpr const char* kExtendedMakeUpText[kFaxExtendedCount] = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111",
};

// Leading zeros count towards the length although they leave the value unchanged: "000111" becomes
// bits 7, length 6.
constexpr FaxCode Parse(const char* text) {
  FaxCode code{0, 0};
  for (const char* p = text; *p; ++p) {
    code.bits = static_cast<std::uint16_t>((code.bits << 1) | (*p == '1'));
    ++code.length;
  }
  return code;
}

template <std::size_t N>
constexpr std::array<FaxCode, N> ParseAll(const char* const (&texts)[N]) {
  std::array<FaxCode, N> codes{};
  for (std::size_t i = 0; i < N; ++i) codes[i] = Parse(texts[i]);
  return codes;
}

constexpr auto kWhiteTerminating = ParseAll(kWhiteTerminatingText);
constexpr auto kBlackTerminating = ParseAll(kBlackTerminatingText);
constexpr auto kWhiteMakeUp = ParseAll(kWhiteMakeUpText);
constexpr auto kBlackMakeUp = ParseAll(kBlackMakeUpText);
constexpr auto kExtendedMakeUp = ParseAll(kExtendedMakeUpText);

// The low 4 bits hold the length (at most 13) and the upper 12 the run, so even the marker 4095
// fits in 16 bits.
constexpr std::uint16_t Entry(int run, int length) { return static_cast<std::uint16_t>((run << 4) | length); }

// Fills every index of `lookup` (lookup width `bits`) whose leading bits are `code`.
constexpr void Spread(std::uint16_t* lookup, int bits, const FaxCode& code, std::uint16_t entry) {
  // The bits after the code are free, so the code owns 2^free neighbouring entries. White "0111"
  // in a 12-bit lookup leaves 8 free and fills 0x700 to 0x7FF. A code longer than `bits` would
  // make the shift negative.
  const int free = bits - code.length;
  const int first = code.bits << free;
  for (int i = 0; i < (1 << free); ++i) lookup[first + i] = entry;
}

// The markers go in first and the real codes overwrite them. No code starts with more than seven 0
// bits, so the EOL and all-zero entries survive.
constexpr void BuildColour(std::uint16_t* lookup, int bits, const std::array<FaxCode, 64>& term,
                           const std::array<FaxCode, kFaxMakeUpCount>& makeup) {
  // Anything no code claims: decided by the leading 12 bits.
  for (int i = 0; i < (1 << bits); ++i) {
    // For white this is the index itself; for black it drops the last bit, so two entries share
    // each marker.
    const int top12 = i >> (bits - 12);
    lookup[i] = top12 == 1 ? Entry(kFaxRunEol, 12) : top12 == 0 ? Entry(kFaxRunZeros, 12) : Entry(kFaxRunInvalid, 1);
  }
  for (int run = 0; run < 64; ++run) Spread(lookup, bits, term[run], Entry(run, term[run].length));
  for (int i = 0; i < kFaxMakeUpCount; ++i) Spread(lookup, bits, makeup[i], Entry(64 * (i + 1), makeup[i].length));
  for (int i = 0; i < kFaxExtendedCount; ++i) {
    Spread(lookup, bits, kExtendedMakeUp[i], Entry(1792 + 64 * i, kExtendedMakeUp[i].length));
  }
}

// Indexed by offset + 3: entry 0 is offset -3 (0000010) and entry 3 is offset 0, the single bit 1.
constexpr FaxCode kVerticalCodes[7] = {
    {0x02, 7}, {0x02, 6}, {0x2, 3}, {0x1, 1}, {0x3, 3}, {0x03, 6}, {0x03, 7},
};

constexpr FaxDecodeTables BuildTables() {
  FaxDecodeTables t{};
  BuildColour(t.white, kFaxWhiteLookupBits, kWhiteTerminating, kWhiteMakeUp);
  BuildColour(t.black, kFaxBlackLookupBits, kBlackTerminating, kBlackMakeUp);
  // After the real codes are spread, only indexes 0 and 1 (0000000 and 0000001) keep this default.
  for (int i = 0; i < 128; ++i) t.modes[i] = static_cast<std::int16_t>(kFaxModeNone * 256 + 7);
  auto spreadMode = [&t](const FaxCode& code, std::int8_t mode) {
    const int free = 7 - code.length;
    for (int i = 0; i < (1 << free); ++i) {
      // Adding the length to a multiple of 256 keeps both parts recoverable for negative modes
      // too: -3 * 256 + 7 is -761, whose arithmetic shift by 8 gives -3 and whose low byte is 7.
      t.modes[(code.bits << free) + i] = static_cast<std::int16_t>(mode * 256 + code.length);
    }
  };
  spreadMode(kFaxPassCode, kFaxModePass);
  spreadMode(kFaxHorizontalCode, kFaxModeHorizontal);
  for (int d = -3; d <= 3; ++d) spreadMode(kVerticalCodes[d + 3], static_cast<std::int8_t>(d));
  return t;
}

}  // namespace

// A copy with external linkage; BuildTables runs at compile time and so reads the constexpr array
// instead.
const FaxCode kFaxVerticalCodes[7] = {
    kVerticalCodes[0], kVerticalCodes[1], kVerticalCodes[2], kVerticalCodes[3],
    kVerticalCodes[4], kVerticalCodes[5], kVerticalCodes[6],
};

// Built by the compiler: no first-use check on the decoder's path.
constinit const FaxDecodeTables kFaxDecodeTables = BuildTables();

namespace {

constexpr FaxRunCodeTable BuildRunCodes() {
  FaxRunCodeTable codes{};
  for (int colour = 0; colour < 2; ++colour) {
    const auto& term = colour == kFaxWhite ? kWhiteTerminating : kBlackTerminating;
    const auto& makeup = colour == kFaxWhite ? kWhiteMakeUp : kBlackMakeUp;
    for (int run = 0; run < kFaxShortRunLimit; ++run) {
      // A multiple of 64 still gets the terminating code of 0, since a make-up code alone does not
      // end a run.
      std::uint32_t bits = term[run & 63].bits;
      std::uint32_t length = term[run & 63].length;
      if (run >= 64) {
        const FaxCode& m = makeup[run / 64 - 1];
        // The make-up code goes above the terminating code because it is sent first. White 65 is
        // 11011 then 000111: bits 1735, length 11.
        bits |= static_cast<std::uint32_t>(m.bits) << length;
        length += m.length;
      }
      codes.byColour[colour][run] = (bits << 5) | length;
    }
  }
  return codes;
}

}  // namespace

constinit const FaxRunCodeTable kFaxRunCodes = BuildRunCodes();

const FaxCode& FaxTerminatingCode(int colour, int run) {
  return colour == kFaxWhite ? kWhiteTerminating[run] : kBlackTerminating[run];
}

// Run 64 maps to index 0 and 1728 to 26; smaller or larger runs fall outside the arrays.
const FaxCode& FaxMakeUpCode(int colour, int run) {
  return colour == kFaxWhite ? kWhiteMakeUp[run / 64 - 1] : kBlackMakeUp[run / 64 - 1];
}

const FaxCode& FaxExtendedMakeUpCode(int run) { return kExtendedMakeUp[run / 64 - 28]; }

// Width 2600 takes the 12-bit code of 2560 and the 8-bit code of 40, 20 bits in all. Width 5120
// would need 12 + 12 + 8 = 32 bits, so it yields 0.
std::uint32_t FaxWhiteRowCode(int width) {
  std::uint64_t bits = 0;
  int length = 0;
  int run = width;
  while (run >= kFaxShortRunLimit) {
    // Takes the largest extended run that fits, capped at index 12 (2560); what remains may need
    // another pass.
    const int part = 1792 + 64 * std::min(run / 64 - 28, 12);
    const FaxCode& code = FaxExtendedMakeUpCode(part);
    bits = (bits << code.length) | code.bits;
    length += code.length;
    run -= part;
    // Leaving here also bounds the loop: two extended codes take at most 24 bits, and a third
    // always passes 27.
    if (length > 27) return 0;
  }
  const std::uint32_t rest = kFaxRunCodes.byColour[kFaxWhite][run];
  // `bits` is 64 wide because the sum is checked only afterwards: up to 27 bits may be shifted by
  // a further 17.
  bits = (bits << (rest & 31)) | (rest >> 5);
  length += static_cast<int>(rest & 31);
  if (length > 27) return 0;
  // With 5 bits spent on the length, 27 are left for the codes in a 32-bit result.
  return static_cast<std::uint32_t>(bits << 5) | static_cast<std::uint32_t>(length);
}


}  // namespace codecbox
