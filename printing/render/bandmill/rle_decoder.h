// The run-length decoder of BI_RLE8 and BI_RLE4 bitmaps, row by row in the
// order the rows are stored (bottom row first), into packed rows of the
// uncompressed layout: a byte a pixel, or two pixels a byte high nibble
// first.
//
// The data is outside input and is read defensively: runs and literals are
// cut at the row's end (encoders pad odd rows past the width), a delta past
// the last row ends the bitmap, and the decoder stops at the end of the data.
// Whatever the data does not reach reads as zero.
#pragma once

#include <cstdint>

namespace bandmill {

class RleRowDecoder {
 public:
  // bits: 8 or 4; size: bytes of encoded data.
  RleRowDecoder(const std::uint8_t* data, std::uint32_t size, int bits, std::uint16_t width, std::uint16_t height);

  // Bytes of one decoded row.
  std::uint32_t rowBytes() const { return rowBytes_; }
  // Stored row `row` decoded into `out` (rowBytes() bytes, the same buffer
  // at every call). Rows are decoded
  // in order; the last one is kept, so asking for it again decodes nothing,
  // and asking for an earlier one starts again at the beginning.
  void Row(std::uint16_t row, std::uint8_t* out);
  // Rows decoded since construction (a restart decodes rows again).
  std::uint32_t rowsDecoded() const { return rowsDecoded_; }

 private:
  void Restart();
  void DecodeNext(std::uint8_t* out);
  void Put(std::uint8_t* out, std::uint32_t column, std::uint8_t value) const;
  bool Byte(std::uint8_t* v);

  const std::uint8_t* data_;
  std::uint32_t size_;
  int bits_;
  std::uint16_t width_, height_;
  std::uint32_t rowBytes_;
  std::uint32_t position_ = 0;
  std::int32_t nextRow_ = 0;      // the row DecodeNext fills
  std::uint32_t startColumn_ = 0;  // where a delta left the next row's first pixel
  std::uint32_t blankRows_ = 0;    // rows a delta passed over entirely
  bool ended_ = false;             // end of bitmap, or of the data
  std::uint32_t rowsDecoded_ = 0;
};

// Rows decoded by every decoder of the process, for the benchmarks' count of
// rows decoded per stored row.
std::uint64_t RleRowsDecodedInProcess();

}  // namespace bandmill
