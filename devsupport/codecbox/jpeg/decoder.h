// Baseline JPEG decoder: reads JFIF streams and the device's compact stream
// (one APP1 segment in place of the table segments and the frame and scan
// headers) and delivers one row per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devsupport/codecbox/jpeg/huffman.h"
#include "devsupport/codecbox/jpeg/kernels.h"

namespace codecbox {

struct JpegHeaderInfo {
  std::uint8_t colourKind = 1;  // 1 one component, else 2
  std::uint32_t rows = 0;
  std::uint32_t width = 0;
  std::uint32_t bitsPerPixel = 8;
  std::uint32_t xRes = 0;  // 16.16 dpi
  std::uint32_t yRes = 0;
};

class JpegDecoder {
 public:
  static constexpr std::size_t kHeaderHint = 2000;
  static constexpr std::size_t kInputNeed = 3660;
  static constexpr std::size_t kMcuInputGuard = 1824;  // the most one MCU may take
  // The length of the device's compact APP1 header; APP1 segments of other
  // lengths (Exif, XMP) are skipped.
  static constexpr int kCompactHeaderLength = 18;

  void SetOptions(bool subsampledOutput, bool alwaysEob);

  // Parses the header from contiguous input: 0 when it is complete,
  // kCodecHeaderBad, or kCodecHeaderMore when it goes on past the input (the
  // bytes taken in `consumed`; the next call gets what follows them).
  std::uint32_t ParseHeader(const std::uint8_t* in, std::size_t len, std::size_t* consumed, JpegHeaderInfo* info);

  // The bytes of each row delivered, and the image rows each holds: one
  // interleaved row, or with subsampled output a packed row of max V rows
  // (per unit of max H columns, each component's samples of the unit).
  std::size_t OutputRowBytes() const;
  int ImageRowsPerRow() const { return PackedOutput() ? maxV_ : 1; }

  std::uint32_t DecodeRow(const std::uint8_t* in, std::size_t len, std::uint8_t* out, std::size_t cap,
                          std::size_t* consumed, std::size_t* produced);

 private:
  // Bits of the first lookup of a DC and of an AC code.
  static constexpr int kDcLookupBits = 9;
  static constexpr int kAcLookupBits = 12;

  struct Component {
    int h = 1, v = 1;
    int quant = 0;
    int dcTable = 0, acTable = 0;
    int stride = 0;
    std::vector<std::uint8_t> samples;  // one MCU row: 8 * v rows of `stride`
    int dcPredictor = 0;
  };

  bool ParseSof(const std::uint8_t* p, int len);
  bool ParseDqt(const std::uint8_t* p, int len);
  bool ParseDht(const std::uint8_t* p, int len);
  bool ParseSos(const std::uint8_t* p, int len);
  bool ParseCompact(const std::uint8_t* p, int len);
  bool FinishHeader();

  // The entropy-coded bits: the input of the current call, the bits taken
  // from it (most significant first), and whether a marker or a bad code
  // stopped them. The MCU loop works on a copy held in registers.
  struct BitReader {
    const std::uint8_t* in = nullptr;
    const std::uint8_t* end = nullptr;
    std::uint64_t acc = 0;
    int bits = 0;
    bool atMarker = false;
    bool bad = false;  // a code not in the table, or reading past the input

    void Refill();
    int DecodeSymbol(const JpegDecodeTable& t);
    int ReceiveExtend(int size);
  };

  void Refill() { reader_.Refill(); }
  // The MCUs of the current row that the call's input holds: the first, and
  // more while a whole MCU's worth of input is left, or none was taken yet.
  // Returns kRowFatal, the end marker's flags, or 0.
  std::uint32_t DecodeMcus(const std::uint8_t* in);
  bool DecodeMcu(BitReader& r);
  bool DecodeBlock(BitReader& r, Component& c, std::uint8_t* dst);
  // At the start of an MCU: handles a restart or the end marker. False on a
  // fatal error; sets `ended` at EOI.
  bool HandleMarkerAtMcuStart(bool* ended);
  // At the end marker: whether the frame's rows cannot all be delivered.
  bool RowsShortAtEnd() const;
  // Undecoded MCUs of a row cut short read as white.
  void WhitenMcuRowFrom(int mcu);
  bool PackedOutput() const { return subsampledOutput_ && components_ > 1 && maxH_ * maxV_ > 1; }
  std::size_t DeliverRow(std::uint8_t* out, std::size_t cap);

  bool subsampledOutput_ = false;
  bool alwaysEob_ = false;
  JpegKernels kernels_ = JpegActiveKernels();

  // Header parsing over several calls.
  bool soiSeen_ = false;
  std::uint32_t skipLeft_ = 0;  // bytes of a skipped segment still to come

  // Frame.
  bool haveFrame_ = false;
  std::uint32_t width_ = 0, height_ = 0;
  int components_ = 0;
  int maxH_ = 1, maxV_ = 1;
  int mcusPerRow_ = 0;
  Component comp_[4];
  std::uint16_t quant_[4][64] = {};
  bool quantDefined_[4] = {};
  std::int32_t dequant_[4][64] = {};
  JpegDecodeTable dc_[4], ac_[4];
  std::uint32_t restartInterval_ = 0;
  std::uint32_t xRes_ = 300u << 16, yRes_ = 300u << 16;

  // Entropy-coded data.
  BitReader reader_;
  bool failed_ = false;
  bool eoiSeen_ = false;
  int mcuX_ = 0;
  std::uint32_t mcusSinceRestart_ = 0;
  int nextRestart_ = 0;

  // One block's coefficients, kept zero between blocks, and a spare entry
  // after them that a run past the block's end writes.
  alignas(kJpegCoefficientAlignment) std::int32_t coefficients_[64 + 1] = {};

  // Delivery of a decoded MCU row.
  bool rowReady_ = false;
  int nextLine_ = 0;        // output row within the MCU row
  std::uint32_t imageRowsDone_ = 0;
};

}  // namespace codecbox
