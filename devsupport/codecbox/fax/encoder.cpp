#include "devsupport/codecbox/fax/encoder.h"

#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/fax/run_scanner.h"
#include "devsupport/codecbox/fax/tables.h"
#include "devsupport/codecbox/codec_ops.h"

namespace codecbox {
namespace {

// Entries past the last change that read as the row's end.
constexpr int kChangeSentinels = 3;

void EndChanges(std::vector<std::int32_t>& changes, int count, int width) {
  for (int i = 0; i < kChangeSentinels; ++i) changes[count + i] = width;
}

}  // namespace

void FaxEncoder::Configure(int width, FaxMode mode, std::uint32_t verticalResolution, std::uint32_t minRowBits) {
  width_ = width;
  mode_ = mode;
  k_ = (verticalResolution >> 16) > 150 ? 4 : 2;
  minRowBits_ = minRowBits;
  kPhase_ = 0;
  whiteRowCode_ = width > 0 ? FaxWhiteRowCode(width) : 0;
  row_.assign(InputRowBytes(), 0);
  changes_.assign(width_ + 1 + kChangeSentinels, width_);
  reference_.assign(width_ + 1 + kChangeSentinels, width_);
  changeCount_ = 0;
  referenceCount_ = 0;  // all white
  writer_.Reset();
}

std::size_t FaxEncoder::OutputRoom() const {
  const std::size_t rowBytes = InputRowBytes();
  return (mode_ == FaxMode::kMH ? 18 * rowBytes : 24 * rowBytes) / 4 + 4;
}

void FaxEncoder::PutRun(int colour, int run) {
  while (run >= kFaxShortRunLimit) {
    const int length = 1792 + 64 * std::min(run / 64 - 28, 12);
    writer_.Put(FaxExtendedMakeUpCode(length));
    run -= length;
  }
  // The make-up and terminating codes of the rest in one word.
  const std::uint32_t code = kFaxRunCodes.byColour[colour][run];
  writer_.Put(code >> 5, static_cast<int>(code & 31));
}

void FaxEncoder::Encode1D() {
  int colour = kFaxWhite;
  int pos = 0;
  for (int i = 0; i < changeCount_; ++i) {
    PutRun(colour, changes_[i] - pos);
    pos = changes_[i];
    colour ^= 1;
  }
  PutRun(colour, width_ - pos);
}

void FaxEncoder::Encode2D() {
  const std::int32_t* a = changes_.data();
  const std::int32_t* b = reference_.data();
  int a0 = -1;
  int colour = kFaxWhite;
  int ai = 0;     // first coding-row change right of a0
  int bbase = 0;  // first reference change right of a0
  for (;;) {
    while (a[ai] <= a0 && ai < changeCount_) ++ai;
    while (b[bbase] <= a0 && bbase < referenceCount_) ++bbase;
    // b1 changes to the colour opposite a0's: even entries turn black.
    const int bi = bbase + ((bbase & 1) != colour);
    const int a1 = a[ai];
    const int b1 = b[bi];
    const int b2 = b[bi + 1];
    if (b2 < a1) {
      writer_.Put(kFaxPassCode);
      a0 = b2;
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      writer_.Put(kFaxVerticalCodes[a1 - b1 + 3]);
      a0 = a1;
      colour ^= 1;
    } else {
      const int a2 = a[ai + 1];
      writer_.Put(kFaxHorizontalCode);
      PutRun(colour, a1 - std::max(a0, 0));
      PutRun(colour ^ 1, a2 - a1);
      a0 = a2;
    }
    if (a0 >= width_) break;
  }
}

// A row's codes; a white row is found first, as white rows are common and
// their codes are few.
void FaxEncoder::EncodeWholeRow(const std::uint8_t* row) {
  const bool white = FaxRowIsWhite(row, width_);
  changeCount_ = white ? 0 : FaxFindChanges(row, width_, changes_.data());
  EndChanges(changes_, changeCount_, width_);
  const bool twoD = mode_ == FaxMode::kMMR || (mode_ == FaxMode::kMR && kPhase_ != 0);
  if (mode_ != FaxMode::kMMR) {
    writer_.Put(kFaxEol);
    if (mode_ == FaxMode::kMR) writer_.Put(twoD ? 0 : 1, 1);
  }
  if (!twoD) {
    if (white && whiteRowCode_ != 0) {
      writer_.Put(whiteRowCode_ >> 5, static_cast<int>(whiteRowCode_ & 31));
    } else {
      Encode1D();
    }
  } else if (white && referenceCount_ == 0) {
    writer_.Put(kFaxVerticalCodes[3]);  // V0 on the reference row's end
  } else {
    Encode2D();
  }
  if (mode_ != FaxMode::kMH) {
    std::swap(changes_, reference_);
    referenceCount_ = changeCount_;
  }
  if (++kPhase_ == k_) kPhase_ = 0;
}

// MH and MR rows end on a byte, at least minRowBits after the row's start
// (`start` bytes written before it in this call).
void FaxEncoder::FinishRow(std::size_t start) {
  if (mode_ == FaxMode::kMMR) return;
  writer_.PadToByte();
  writer_.FlushBytes();
  const std::size_t bits = (writer_.written() - start) * 8;
  if (bits < minRowBits_) writer_.ZeroBytes((minRowBits_ - bits + 7) / 8);
}

std::uint32_t FaxEncoder::EncodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out,
                                    std::size_t outCap, std::size_t* consumed, std::size_t* produced) {
  writer_.Begin(out, outCap);
  if (inLen == 0) {
    const int eols = mode_ == FaxMode::kMMR ? 2 : 6;
    for (int i = 0; i < eols; ++i) {
      writer_.Put(kFaxEol);
      if (mode_ == FaxMode::kMR) writer_.Put(1, 1);
    }
    writer_.PadToByte();
    writer_.FlushBytes();
    *consumed = 0;
    *produced = writer_.written();
    return kRowFinished;
  }
  const std::size_t rowBytes = InputRowBytes();
  const std::uint8_t* row = in;
  if (inLen < rowBytes) {
    std::memcpy(row_.data(), in, inLen);
    std::memset(row_.data() + inLen, 0, rowBytes - inLen);
    row = row_.data();
  }
  EncodeWholeRow(row);
  FinishRow(0);
  writer_.FlushBytes();
  *consumed = std::min(inLen, rowBytes);
  *produced = writer_.written();
  return kRowProduced | kRowComplete;
}

std::uint32_t FaxEncoder::EncodeRows(const std::uint8_t* in, std::size_t rows, std::uint8_t* out,
                                     std::size_t outCap, std::size_t* taken, std::size_t* produced) {
  writer_.Begin(out, outCap);
  const std::size_t rowBytes = InputRowBytes();
  // Room for a row beyond its worst case: the bits a row leaves held.
  const std::size_t rowRoom = OutputRoom() + 4;
  std::size_t n = 0;
  while (n < rows && (n == 0 || outCap - writer_.written() >= rowRoom)) {
    const std::size_t start = writer_.written();
    EncodeWholeRow(in + n * rowBytes);
    FinishRow(start);
    ++n;
  }
  writer_.FlushBytes();
  *taken = n;
  *produced = writer_.written();
  return n > 0 ? kRowProduced | kRowComplete : 0;
}

}  // namespace codecbox
