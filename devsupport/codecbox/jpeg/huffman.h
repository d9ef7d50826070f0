// Huffman code tables of baseline JPEG, built from a DHT table's counts and
// symbols: code words for the encoder, lookup tables for the decoder.
#pragma once

#include <cstdint>

namespace codecbox {

struct JpegEncodeTable {
  std::uint16_t code[256] = {};
  std::uint8_t size[256] = {};
};

// False when the counts describe more codes than fit.
bool BuildJpegEncodeTable(const std::uint8_t* counts, const std::uint8_t* symbols, int symbolCount,
                          JpegEncodeTable* table);

// Codes of up to `lookupBits` bits (9 for DC, 12 for AC tables) are found with
// one lookup; longer ones by their length's range.
struct JpegDecodeTable {
  int lookupBits = 9;
  std::uint16_t fast[1 << 12] = {};  // (length << 8) | symbol; 0 when the code is longer
  std::int32_t maxCode[18] = {};    // largest code of each length, -1 when none
  std::int32_t firstIndex[17] = {};  // symbol index minus first code, per length
  std::uint8_t symbols[256] = {};
  // AC tables: a coefficient whose code and value bits together fit in the
  // next kJpegFastAcBits bits, found at once as (value << 16) | (run << 8) |
  // bits taken, or the end of block with run kJpegFastAcEob; DC tables
  // (looked up by fewer bits) the same for a difference, with run 0; 0 when
  // the slower way must be taken.
  std::int32_t fastAc[1 << 10] = {};
  bool defined = false;
};

inline constexpr int kJpegFastAcBits = 10;
inline constexpr int kJpegFastAcEob = 0xFF;

bool BuildJpegDecodeTable(const std::uint8_t* counts, const std::uint8_t* symbols, int symbolCount,
                          int lookupBits, JpegDecodeTable* table);

}  // namespace codecbox
