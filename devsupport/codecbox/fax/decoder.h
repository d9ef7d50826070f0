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

  // The input of the current call and the bits taken from it, most
  // significant first. The code loops work on a copy held in registers.
  struct BitWindow {
    const std::uint8_t* in = nullptr;
    const std::uint8_t* end = nullptr;
    std::uint64_t acc = 0;
    int bits = 0;

    void Refill();
    std::uint32_t Peek(int n) const { return static_cast<std::uint32_t>(acc >> (64 - n)); }
    void Skip(int n) {
      acc = n < 64 ? acc << n : 0;
      bits -= n;
    }
  };

  Step RunCodeEnd(BitWindow& w, int run) const;
  void Refill() { window_.Refill(); }
  std::uint32_t Peek(int n) const { return window_.Peek(n); }
  void Skip(int n) { window_.Skip(n); }
  void DiscardInput();
  void PaintRow(std::uint8_t* out, const std::int32_t* changes, int count);

  bool SeekEol();
  Step Decode1D();
  Step Decode2D();
  template <bool kMmr>
  Step Decode2DRow();
  void ResetRow();
  bool RowCompletable() const;
  void HandleEol(std::uint32_t& flags);
  void DeliverRow(std::uint8_t* out, std::uint32_t& flags);
  void ConcealRow(std::uint8_t* out, std::uint32_t& flags);

  int width_ = 0;
  int rowBytes_ = 0;
  FaxMode mode_ = FaxMode::kMH;

  BitWindow window_;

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

  // Painting: a bit for each change, 64 pixels a word.
  std::vector<std::uint64_t> flips_;
};

}  // namespace codecbox
