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

void FaxEncoder::Configure(int width, FaxMode mode, std::uint32_t vertical_resolution, std::uint32_t min_row_bits) {
  width_ = width;
  mode_ = mode;
  k_ = (vertical_resolution >> 16) > 150 ? 4 : 2;
  min_row_bits_ = min_row_bits;
  row_counter_ = 0;
  // The coder scans its own copy of each row, so the sentinel never lands on
  // the caller's pixels, whatever the width.
  row_.assign(InputRowBytes() + kFaxRowSlack, 0);
  changes_.assign(width_ + 1 + kChangeSentinels, width_);
  reference_.assign(width_ + 1 + kChangeSentinels, width_);
  change_count_ = 0;
  reference_count_ = 0;  // all white
  writer_.Reset();
}

std::size_t FaxEncoder::OutputRoom() const {
  const std::size_t row_bytes = InputRowBytes();
  return (mode_ == FaxMode::kMH ? 18 * row_bytes : 24 * row_bytes) / 4 + 4;
}

void FaxEncoder::TakeRow(const std::uint8_t* in, std::size_t in_len) {
  const std::size_t row_bytes = InputRowBytes();
  const std::size_t n = std::min(in_len, row_bytes);
  if (n) std::memcpy(row_.data(), in, n);
  std::memset(row_.data() + n, 0, row_.size() - n);
  row_[row_bytes] = kFaxScanSentinel;
  change_count_ = FaxFindChanges(row_.data(), width_, changes_.data());
  EndChanges(changes_, change_count_, width_);
}

void FaxEncoder::PutRun(int colour, int run) {
  while (run >= 1792) {
    const int length = 1792 + 64 * std::min(run / 64 - 28, 12);
    writer_.Put(FaxExtendedMakeUpCode(length));
    run -= length;
  }
  if (run >= 64) {
    writer_.Put(FaxMakeUpCode(colour, run & ~63));
    run &= 63;
  }
  writer_.Put(FaxTerminatingCode(colour, run));
}

void FaxEncoder::Encode1D() {
  int colour = kFaxWhite;
  int pos = 0;
  for (int i = 0; i < change_count_; ++i) {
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
    while (a[ai] <= a0 && ai < change_count_) ++ai;
    while (b[bbase] <= a0 && bbase < reference_count_) ++bbase;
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

std::uint32_t FaxEncoder::EncodeRow(const std::uint8_t* in, std::size_t in_len, std::uint8_t* out,
                                    std::size_t out_cap, std::size_t* consumed, std::size_t* produced) {
  writer_.Begin(out, out_cap);
  if (in_len == 0) {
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
  TakeRow(in, in_len);
  switch (mode_) {
    case FaxMode::kMH:
      writer_.Put(kFaxEol);
      Encode1D();
      break;
    case FaxMode::kMR:
      writer_.Put(kFaxEol);
      if (row_counter_ % static_cast<std::uint32_t>(k_) != 0) {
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
    reference_count_ = change_count_;
  }
  if (mode_ != FaxMode::kMMR) {
    writer_.PadToByte();
    writer_.FlushBytes();
    const std::size_t bits = writer_.written() * 8;
    if (bits < min_row_bits_) writer_.ZeroBytes((min_row_bits_ - bits + 7) / 8);
  } else {
    writer_.FlushBytes();
  }
  ++row_counter_;
  *consumed = in_len;
  *produced = writer_.written();
  return kRowProduced | kRowComplete;
}

}  // namespace codecbox
