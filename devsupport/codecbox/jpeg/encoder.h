// Baseline JPEG encoder: writes a JFIF stream of grey (one component) or
// 4:2:0 sampled three-component pages, one MCU row at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "devsupport/codecbox/jpeg/bit_writer.h"
#include "devsupport/codecbox/jpeg/dct.h"
#include "devsupport/codecbox/jpeg/huffman.h"

namespace codecbox {

class JpegEncoder {
 public:
  static constexpr std::size_t kOutputRoom = 3660;
  static constexpr std::size_t kMcuRoom = 1825;  // the most one MCU may take
  static constexpr std::uint16_t kOpenHeight = 3300;
  static constexpr std::uint32_t kHeightPatchOffset = 25;

  void SetOptions(int quality, bool subsampledInput, bool alwaysEob);

  // Writes the header; 0, or 0x100 when the page cannot be coded.
  std::uint32_t WriteHeader(std::uint32_t width, std::uint32_t rows, std::uint32_t bitsPerPixel,
                            std::uint32_t xRes, std::uint32_t yRes, std::uint8_t* out, std::size_t cap,
                            std::size_t* produced);

  std::size_t InputRowBytes() const { return static_cast<std::size_t>(components_) * width_; }

  // Takes one row (two with subsampled 4:2:0 input), or finishes the page
  // when inLen is 0. Returns the row flags.
  std::uint32_t EncodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t cap,
                          std::size_t* consumed, std::size_t* produced);

  // The rows the frame header must be patched to, when it was written open.
  bool HeightOpen() const { return heightOpen_; }
  std::uint32_t RowsCounted() const { return rowsCounted_; }

 private:
  struct Component {
    int h = 1, v = 1;
    int table = 0;
    std::vector<std::uint8_t> samples;  // 8 * v rows of `stride` bytes
    int stride = 0;
    int dcPredictor = 0;
  };

  void TakeInterleavedRow(const std::uint8_t* in, std::size_t inLen);
  void TakeSubsampledRows(const std::uint8_t* in, std::size_t inLen);
  void ClearMcuRow();
  bool EncodePendingMcus();
  void EncodeBlock(Component& c, const std::uint8_t* samples);

  int quality_ = 50;
  bool subsampledInput_ = false;
  bool alwaysEob_ = false;

  std::uint32_t width_ = 0;
  int components_ = 1;
  int maxH_ = 1, maxV_ = 1;
  int mcusPerRow_ = 0;
  Component comp_[3];
  JpegQuantizer quant_[2];
  JpegEncodeTable dc_[2], ac_[2];

  int rowsInMcuRow_ = 0;
  bool mcuRowFull_ = false;
  int nextMcu_ = 0;
  std::uint32_t rowsCounted_ = 0;
  bool heightOpen_ = false;
  bool finished_ = false;
  JpegBitWriter writer_;
};

}  // namespace codecbox
