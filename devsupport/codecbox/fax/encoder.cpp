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
  rowCounter_ = 0;
  // The coder scans its own copy of each row, with room past it for the
  // scanner's word reads, so it never reads past the caller's row.
  row_.assign(InputRowBytes() + kFaxRowSlack, 0);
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

void FaxEncoder::TakeRow(const std::uint8_t* in, std::size_t inLen) {
  const std::size_t rowBytes = InputRowBytes();
  const std::size_t n = std::min(inLen, rowBytes);
  if (n) std::memcpy(row_.data(), in, n);
  std::memset(row_.data() + n, 0, row_.size() - n);
  changeCount_ = FaxFindChanges(row_.data(), width_, changes_.data());
  EndChanges(changes_, changeCount_, width_);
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
  TakeRow(in, inLen);
  switch (mode_) {
    case FaxMode::kMH:
      writer_.Put(kFaxEol);
      Encode1D();
      break;
    case FaxMode::kMR:
      writer_.Put(kFaxEol);
      if (rowCounter_ % static_cast<std::uint32_t>(k_) != 0) {
        writer_.Put(0, 1);
        Encode2D();
      } else {
        writer_.Put(1, 1);
        Encode1D();
      }
      break;
    case FaxMode::kMMR:
      Encode2D();
      break;
  }
  if (mode_ != FaxMode::kMH) {
    std::swap(changes_, reference_);
    referenceCount_ = changeCount_;
  }
  if (mode_ != FaxMode::kMMR) {
    writer_.PadToByte();
    writer_.FlushBytes();
    const std::size_t bits = writer_.written() * 8;
    if (bits < minRowBits_) writer_.ZeroBytes((minRowBits_ - bits + 7) / 8);
  } else {
    writer_.FlushBytes();
  }
  ++rowCounter_;
  *consumed = inLen;
  *produced = writer_.written();
  return kRowProduced | kRowComplete;
}

}  // namespace codecbox
