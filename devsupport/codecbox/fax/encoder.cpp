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

// The encoder's loops write through a local copy of the bit writer (taken
// and given back by each loop), which the stores of output bytes then cannot
// alias: it stays in registers.
[[gnu::always_inline]] inline void PutRun(FaxBitWriter& w, int colour, int run) {
  while (run >= kFaxShortRunLimit) {
    const int length = 1792 + 64 * std::min(run / 64 - 28, 12);
    w.Put(FaxExtendedMakeUpCode(length));
    run -= length;
  }
  // The make-up and terminating codes of the rest in one word.
  const std::uint32_t code = kFaxRunCodes.byColour[colour][run];
  w.Put(code >> 5, static_cast<int>(code & 31));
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


void FaxEncoder::Encode1D(FaxBitWriter& writer) const {
  FaxBitWriter w = writer;
  const std::int32_t* const changes = changes_.data();
  const int count = changeCount_;
  int colour = kFaxWhite;
  int pos = 0;
  for (int i = 0; i < count; ++i) {
    PutRun(w, colour, changes[i] - pos);
    pos = changes[i];
    colour ^= 1;
  }
  PutRun(w, colour, width_ - pos);
  writer = w;
}

// a1 and b1 are kept as their indices, moved by each mode as the decoder
// moves b1 (see decoder_codes.cpp): a1's by one past a vertical mode and two
// past a horizontal one, b1's (whose parity is a0's colour) a step or two,
// searched for only past a horizontal mode or a VR beyond b2.
void FaxEncoder::Encode2D(FaxBitWriter& writer) const {
  FaxBitWriter w = writer;
  const std::int32_t* const a = changes_.data();
  const std::int32_t* const ref = reference_.data();
  const int referenceCount = referenceCount_, width = width_;
  int a0 = -1;
  int colour = kFaxWhite;
  int ai = 0;  // a1: the first coding-row change right of a0
  int b = 0;   // b1
  const auto clampB = [&] {
    if (b > referenceCount) b = referenceCount + ((referenceCount ^ colour) & 1);
  };
  const auto seekB = [&] {
    while (b < referenceCount && ref[b] <= a0) b += 2;
  };
  for (;;) {
    const int a1 = a[ai];
    const int b1 = ref[b];
    const int b2 = ref[b + 1];
    if (b2 < a1) {
      w.Put(kFaxPassCode);
      a0 = b2;
      b += 2;
      clampB();
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      const int d = a1 - b1;
      w.Put(kFaxVerticalCodes[d + 3]);
      a0 = a1;
      colour ^= 1;
      ++ai;
      const bool back = (d < 0) & (b > 0) & (ref[b > 0 ? b - 1 : 0] > a0);
      b += back ? -1 : 1;
      if (b < referenceCount && ref[b] <= a0) seekB();
      clampB();
    } else {
      const int a2 = a[ai + 1];
      w.Put(kFaxHorizontalCode);
      PutRun(w, colour, a1 - std::max(a0, 0));
      PutRun(w, colour ^ 1, a2 - a1);
      a0 = a2;
      ai += 2;
      seekB();
    }
    if (a0 >= width) break;
  }
  writer = w;
}

// A row's codes; a white row is found first, as white rows are common and
// their codes are few. Inlined into the calls, whose copy of the writer it
// writes through.
[[gnu::always_inline]] inline void FaxEncoder::EncodeWholeRow(const std::uint8_t* row, FaxBitWriter& w) {
  const bool white = FaxRowIsWhite(row, width_);
  changeCount_ = white ? 0 : FaxFindChanges(row, width_, changes_.data());
  EndChanges(changes_, changeCount_, width_);
  const bool twoD = mode_ == FaxMode::kMMR || (mode_ == FaxMode::kMR && kPhase_ != 0);
  if (mode_ != FaxMode::kMMR) {
    w.Put(kFaxEol);
    if (mode_ == FaxMode::kMR) w.Put(twoD ? 0 : 1, 1);
  }
  if (!twoD) {
    if (white && whiteRowCode_ != 0) {
      w.Put(whiteRowCode_ >> 5, static_cast<int>(whiteRowCode_ & 31));
    } else {
      Encode1D(w);
    }
  } else if (white && referenceCount_ == 0) {
    w.Put(kFaxVerticalCodes[3]);  // V0 on the reference row's end
  } else {
    Encode2D(w);
  }
  if (mode_ != FaxMode::kMH) {
    std::swap(changes_, reference_);
    referenceCount_ = changeCount_;
  }
  if (++kPhase_ == k_) kPhase_ = 0;
}

// MH and MR rows end on a byte, at least minRowBits after the row's start
// (`start` bytes written before it in this call).
[[gnu::always_inline]] inline void FaxEncoder::FinishRow(std::size_t start, FaxBitWriter& w) const {
  if (mode_ == FaxMode::kMMR) return;
  w.PadToByte();
  w.FlushBytes();
  const std::size_t bits = (w.written() - start) * 8;
  if (bits < minRowBits_) w.ZeroBytes((minRowBits_ - bits + 7) / 8);
}

std::uint32_t FaxEncoder::EncodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out,
                                    std::size_t outCap, std::size_t* consumed, std::size_t* produced) {
  FaxBitWriter w = writer_;
  w.Begin(out, outCap);
  if (inLen == 0) {
    const int eols = mode_ == FaxMode::kMMR ? 2 : 6;
    for (int i = 0; i < eols; ++i) {
      w.Put(kFaxEol);
      if (mode_ == FaxMode::kMR) w.Put(1, 1);
    }
    w.PadToByte();
    w.FlushBytes();
    writer_ = w;
    *consumed = 0;
    *produced = w.written();
    return kRowFinished;
  }
  const std::size_t rowBytes = InputRowBytes();
  const std::uint8_t* row = in;
  if (inLen < rowBytes) {
    std::memcpy(row_.data(), in, inLen);
    std::memset(row_.data() + inLen, 0, rowBytes - inLen);
    row = row_.data();
  }
  EncodeWholeRow(row, w);
  FinishRow(0, w);
  w.FlushBytes();
  writer_ = w;
  *consumed = std::min(inLen, rowBytes);
  *produced = w.written();
  return kRowProduced | kRowComplete;
}

std::uint32_t FaxEncoder::EncodeRows(const std::uint8_t* in, std::size_t rows, std::uint8_t* out,
                                     std::size_t outCap, std::size_t* taken, std::size_t* produced) {
  FaxBitWriter w = writer_;
  w.Begin(out, outCap);
  const std::size_t rowBytes = InputRowBytes();
  // Room for a row beyond its worst case: the bits a row leaves held.
  const std::size_t rowRoom = OutputRoom() + 4;
  std::size_t n = 0;
  while (n < rows && (n == 0 || outCap - w.written() >= rowRoom)) {
    const std::size_t start = w.written();
    EncodeWholeRow(in + n * rowBytes, w);
    FinishRow(start, w);
    ++n;
  }
  w.FlushBytes();
  writer_ = w;
  *taken = n;
  *produced = w.written();
  return n > 0 ? kRowProduced | kRowComplete : 0;
}

}  // namespace codecbox
