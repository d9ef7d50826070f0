// Rows of palette indexes of 1, 4 or 8 bits a pixel handled a row at a time:
// read to a byte a pixel through a map of the indexes, packed back, and a
// run of pixels copied from any pixel of a row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lumaro::kit {

// Reads rows of `bpp`-bit indexes, each index as `map[index]` (a map of
// 1 << bpp entries), one byte a pixel.
class IndexRowReader {
 public:
  IndexRowReader(int bpp, const std::uint8_t* map);
  // Pixels [0, width) of `row` into `out`.
  void Read(const std::uint8_t* row, int width, std::uint8_t* out) const;

 private:
  int bpp_;
  std::array<std::uint8_t, 256> map_{};
  std::vector<std::array<std::uint8_t, 8>> eights_;  // one bit: each byte's eight pixels
};

// Rows of 1-bit indexes mapped straight to packed 4-bit ones through
// `map[index]` (two entries): a source byte's eight pixels are four bytes at
// once. The bits of the last byte past the last pixel are cleared.
class OneToFourBitRows {
 public:
  explicit OneToFourBitRows(const std::uint8_t* map);
  // Pixels [0, width) of `row` into `out`, (width + 1) / 2 bytes.
  void Map(const std::uint8_t* row, int width, std::uint8_t* out) const;

 private:
  std::array<std::array<std::uint8_t, 4>, 256> quads_{};
};

// `width` indexes of a byte each written as the first pixels of `row` (at 4
// bits an index's low four, at 1 bit set for any index but 0); the bits of
// the last byte past the last pixel are cleared, no byte beyond it touched.
void PackIndexes(const std::uint8_t* indexes, int width, int bpp, std::uint8_t* row);
// `bits` bits of `from` starting at bit `first` (0 the high bit of byte 0)
// written as the first bits of `to`, the bits of its last byte past them
// cleared; `from_bytes` is how far `from` may be read.
void CopyBitRun(const std::uint8_t* from, long from_bytes, long first, long bits, std::uint8_t* to);

}  // namespace lumaro::kit
