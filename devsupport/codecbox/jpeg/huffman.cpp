/*
 * Turns a list of code counts per length, 1 to 16 bits, and the symbols in code order into
 * canonical Huffman tables. Both builders number codes alike: add one within a length, double when
 * moving to the next. The encoder's table maps a symbol to its code; the decoder's maps upcoming
 * bits to a symbol, and FillFastAc then derives from those finished entries a second table that
 * also yields the value.
 */
#include "devsupport/codecbox/jpeg/huffman.h"

#include <cstring>

namespace codecbox {

bool BuildJpegEncodeTable(const std::uint8_t* counts, const std::uint8_t* symbols, int symbolCount,
                          JpegEncodeTable* t) {
  *t = JpegEncodeTable{};
  std::uint32_t code = 0;
  int k = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < counts[length - 1]; ++i, ++k) {
      // Stops when the symbols run out or the code no longer fits its length; a third code of
      // length 1 would be 2, which needs two bits.
      if (k >= symbolCount || code >= (1u << length)) return false;
      t->code[symbols[k]] = static_cast<std::uint16_t>(code++);
      t->size[symbols[k]] = static_cast<std::uint8_t>(length);
    }
    code <<= 1;
  }
  return true;
}

namespace {

// For each kJpegFastAcBits-bit lookahead: a code of a nonzero coefficient
// with its value bits, both inside the lookahead, or the end-of-block code.
void FillFastAc(JpegDecodeTable* t) {
  std::memset(t->fastAc, 0, sizeof t->fastAc);
  if (t->lookupBits < kJpegFastAcBits) {
    // A DC table: a difference whose code and value bits fit, run 0.
    for (int i = 0; i < (1 << kJpegFastAcBits); ++i) {
      const std::uint16_t e = t->fast[i >> (kJpegFastAcBits - t->lookupBits)];
      const int length = e >> 8, size = e & 0xFF;
      if (e == 0 || size > 15 || length + size > kJpegFastAcBits) continue;
      int value = size == 0 ? 0 : (i >> (kJpegFastAcBits - length - size)) & ((1 << size) - 1);
      // With size 2, bits 01 give 1, below 2, so the value is 1 - 3 = -2; bits 10 stay 2.
      if (size > 0 && value < (1 << (size - 1))) value -= (1 << size) - 1;  // the negative half
      t->fastAc[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16) | (length + size);
    }
    return;
  }
  for (int i = 0; i < (1 << kJpegFastAcBits); ++i) {
    const std::uint16_t e = t->fast[i << (t->lookupBits - kJpegFastAcBits)];
    const int length = e >> 8, rs = e & 0xFF;
    const int run = rs >> 4, size = rs & 15;
    if (e != 0 && rs == 0x00 && length <= kJpegFastAcBits) {
      t->fastAc[i] = (kJpegFastAcEob << 8) | length;
      continue;
    }
    // A run of sixteen zeros (0xF0) has size 0, so it stays 0 here and takes the slower way.
    if (e == 0 || size == 0 || length + size > kJpegFastAcBits) continue;
    int value = (i >> (kJpegFastAcBits - length - size)) & ((1 << size) - 1);
    if (value < (1 << (size - 1))) value -= (1 << size) - 1;  // the negative half
    t->fastAc[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 16) | (run << 8) | (length + size);
  }
}

}  // namespace

bool BuildJpegDecodeTable(const std::uint8_t* counts, const std::uint8_t* symbols, int symbolCount,
                          int lookupBits, JpegDecodeTable* t) {
  t->lookupBits = lookupBits;
  std::memset(t->fast, 0, sizeof t->fast);
  std::memcpy(t->symbols, symbols, static_cast<std::size_t>(symbolCount));
  std::uint32_t code = 0;
  int k = 0;
  for (int length = 1; length <= 16; ++length) {
    const int n = counts[length - 1];
    // Added to a code, this gives its symbol's index. With two codes of length 2 and one of length
    // 3, the latter is code 4 at index 2, so the entry is -2.
    t->firstIndex[length] = k - static_cast<std::int32_t>(code);
    for (int i = 0; i < n; ++i, ++k, ++code) {
      if (k >= symbolCount || code >= (1u << length)) return false;
      if (length <= lookupBits) {
        const int shift = lookupBits - length;
        const std::uint16_t entry = static_cast<std::uint16_t>((length << 8) | symbols[k]);
        for (std::uint32_t j = 0; j < (1u << shift); ++j) t->fast[(code << shift) | j] = entry;
      }
    }
    t->maxCode[length] = n ? static_cast<std::int32_t>(code) - 1 : -1;
    code <<= 1;
  }
  // Above every 16-bit code, so a search by rising length ends here at the latest.
  t->maxCode[17] = 0x7FFFFFFF;
  FillFastAc(t);
  t->defined = true;
  return true;
}

}  // namespace codecbox
