// Decoder of the fax codings MH, MR and MMR: decodes from whatever input it is
// given into one row per call, concealing bad rows by the row before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devsupport/codecbox/fax/mode.h"

namespace codecbox {

class FaxDecoder {
 public:
  FaxDecoder() { Configure(0, FaxMode::kMH); }
  void Configure(int width, FaxMode mode);

  std::size_t InputNeed() const { return 1; }
  std::size_t OutputRowBytes() const { return static_cast<std::size_t>(rowBytes_); }

  // Decodes from `in` (inLen 0 at the end of the data) into `out`, which
  // holds at least OutputRowBytes(). Returns the row flags.
  std::uint32_t DecodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outCap,
                          std::size_t* consumed, std::size_t* produced);

 private:
  enum class Step { kNeedMore, kComplete, kEndsAtEol, kEndsAtZeros, kInvalid };

  void Refill();
  std::uint32_t Peek(int n) const { return static_cast<std::uint32_t>(acc_ >> (64 - n)); }
  void Skip(int n) {
    acc_ = n < 64 ? acc_ << n : 0;
    bits_ -= n;
  }
  void DiscardInput();

  bool SeekEol();
  Step Decode1D();
  Step Decode2D();
  bool AppendChange(int pos);
  void ResetRow();
  bool RowCompletable() const;
  void HandleEol(std::uint32_t& flags);
  void DeliverRow(std::uint8_t* out, std::uint32_t& flags);
  void ConcealRow(std::uint8_t* out, std::uint32_t& flags);

  int width_ = 0;
  int rowBytes_ = 0;
  FaxMode mode_ = FaxMode::kMH;

  // Input window of the current call and the bits taken from it.
  const std::uint8_t* in_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::uint64_t acc_ = 0;  // most significant bit first
  int bits_ = 0;

  bool seeking_ = false;
  int zerosSeen_ = 0;
  bool untrusted_ = false;
  bool stopped_ = false;
  bool pageEnded_ = false;
  bool next2d_ = false;
  int eolCount_ = 0;

  // The row in progress: position and colour (one-dimensional), a0 and the
  // horizontal-mode sub-state (two-dimensional), its changing elements.
  bool rowStarted_ = false;
  int pos_ = 0;
  int colour_ = 0;
  int a0_ = -1;
  int horizontal_ = 0;  // 0 none, 1 reading a0a1, 2 reading a1a2
  int run_ = 0;
  int horizontalA1_ = 0;
  int refBase_ = 0;
  std::vector<std::int32_t> changes_;
  int changeCount_ = 0;

  // The last row delivered, as its changing elements.
  std::vector<std::int32_t> reference_;
  int referenceCount_ = 0;
};

}  // namespace codecbox
