/*
 * Turns rows of packed palette indexes into other row forms, mostly through lookup tables.
 * IndexRowReader and OneToFourBitRows fill their tables once from a map in the constructor, so
 * that their const row methods only look up and copy; PackIndexes and CopyBitRun keep no state.
 * Where pixels share a byte, the leftmost one takes the highest bits.
 */
#include "platform/imagekit/index_rows.h"

#include <cstring>

namespace lumaro::kit {

IndexRowReader::IndexRowReader(int bpp, const std::uint8_t* map) : bpp_(bpp) {
  std::memcpy(map_.data(), map, std::size_t{1} << bpp);
  if (bpp != 1) return;
  eights_.resize(256);
  // Bit 7 is pixel 0: byte 0xA0 becomes map[1], map[0], map[1] and then five times map[0].
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k) eights_[b][k] = map_[(b >> (7 - k)) & 1];
}

void IndexRowReader::Read(const std::uint8_t* row, int width, std::uint8_t* out) const {
  int x = 0;
  switch (bpp_) {
    case 1:
      for (; x + 8 <= width; x += 8) std::memcpy(out + x, eights_[row[x >> 3]].data(), 8);
      // x is a multiple of 8 here, so k counts from the byte's first pixel: width 11 leaves pixels
      // 8 to 10, k 0 to 2 of byte 1.
      for (int k = 0; x < width; ++x, ++k) out[x] = eights_[row[x >> 3]][k];
      return;
    case 4:
      for (; x + 2 <= width; x += 2) {
        out[x] = map_[row[x >> 1] >> 4];
        out[x + 1] = map_[row[x >> 1] & 0x0F];
      }
      if (x < width) out[x] = map_[row[x >> 1] >> 4];
      return;
    default:
      for (; x < width; ++x) out[x] = map_[row[x]];
  }
}

OneToFourBitRows::OneToFourBitRows(const std::uint8_t* map) {
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 4; ++k) {
      const unsigned high = map[(b >> (7 - 2 * k)) & 1] & 0x0Fu, low = map[(b >> (6 - 2 * k)) & 1] & 0x0Fu;
      quads_[b][k] = static_cast<std::uint8_t>((high << 4) | low);
    }
}

void OneToFourBitRows::Map(const std::uint8_t* row, int width, std::uint8_t* out) const {
  const int whole = width / 8;
  for (int i = 0; i < whole; ++i) std::memcpy(out + 4 * i, quads_[row[i]].data(), 4);
  const int rest = width % 8;
  // Without this return a width ending on a byte boundary would read row[whole], one byte past its
  // pixels.
  if (rest == 0) return;
  const int bytes = (rest + 1) / 2;
  std::memcpy(out + 4 * whole, quads_[row[whole]].data(), static_cast<std::size_t>(bytes));
  // Width 11 leaves 3 pixels in two bytes; the second holds one pixel, so its low half is cleared.
  if (rest % 2) out[4 * whole + bytes - 1] &= 0xF0;
}

void PackIndexes(const std::uint8_t* indexes, int width, int bpp, std::uint8_t* row) {
  switch (bpp) {
    case 8: std::memcpy(row, indexes, static_cast<std::size_t>(width)); return;
    case 4: {
      int x = 0;
      for (; x + 2 <= width; x += 2) row[x >> 1] = static_cast<std::uint8_t>(((indexes[x] & 0x0F) << 4) | (indexes[x + 1] & 0x0F));
      if (x < width) row[x >> 1] = static_cast<std::uint8_t>((indexes[x] & 0x0F) << 4);
      return;
    }
    default:
      for (int i = 0; i * 8 < width; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 8; ++k) v = (v << 1) | (i * 8 + k < width && indexes[i * 8 + k] != 0 ? 1u : 0u);
        row[i] = static_cast<std::uint8_t>(v);
      }
  }
}

void CopyBitRun(const std::uint8_t* from, long from_bytes, long first, long bits, std::uint8_t* to) {
  if (bits <= 0) return;
  const long start = first / 8, bytes = (bits + 7) / 8;
  const int shift = static_cast<int>(first % 8);
  if (shift == 0) {
    std::memcpy(to, from + start, static_cast<std::size_t>(bytes));
  } else {
    for (long i = 0; i < bytes; ++i) {
      const unsigned next = start + i + 1 < from_bytes ? from[start + i + 1] : 0u;
      to[i] = static_cast<std::uint8_t>((from[start + i] << shift) | (next >> (8 - shift)));
    }
  }
  // For 10 bits, 0xFF00 >> 2 is 0x3FC0, whose low byte 0xC0 keeps the last byte's top two bits.
  if (bits % 8) to[bytes - 1] &= static_cast<std::uint8_t>(0xFF00u >> (bits % 8));
}

}  // namespace lumaro::kit
