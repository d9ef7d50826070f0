// Decoder of the fax codings MH, MR and MMR: decodes from whatever input it is
// given into one row, or a run of rows, per call, concealing bad rows by the
// row before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

  // The same for a run of rows: they go into `out` one after another,
  // OutputRowBytes() each, as many as maxRows and outCap allow (at least
  // one must fit). *rows says how many came; kRowBlank or kRowHasBlack is
  // the last one's, and *produced their bytes together.
  std::uint32_t DecodeRows(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outCap,
                           std::size_t maxRows, std::size_t* consumed, std::size_t* produced, std::size_t* rows);

 private:
  enum class Step { kNeedMore, kComplete, kEndsAtEol, kEndsAtZeros, kInvalid };

  // The input of the current call and the bits taken from it, most
  // significant first. The code loops work on a copy held in registers.
  struct BitWindow {
    const std::uint8_t* begin = nullptr;  // the input of the current call
    const std::uint8_t* in = nullptr;
    const std::uint8_t* end = nullptr;
    std::uint64_t acc = 0;
    int bits = 0;

    // Whole bytes up to the accumulator's top; the bits of the next byte
    // that come along are its own, so loading it again later changes nothing.
    void Refill() {
      if (bits <= 56 && end - in >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in, sizeof word);
        acc |= __builtin_bswap64(word) >> bits;
        const int take = (64 - bits) >> 3;
        in += take;
        bits += 8 * take;
        return;
      }
      while (bits <= 56 && in < end) {
        acc |= static_cast<std::uint64_t>(*in++) << (56 - bits);
        bits += 8;
      }
    }
    std::uint32_t Peek(int n) const { return static_cast<std::uint32_t>(acc >> (64 - n)); }
    void Skip(int n) {
      acc = n < 64 ? acc << n : 0;
      bits -= n;
    }
  };

  // Where the rows of the current call go.
  struct RowSink {
    std::uint8_t* next = nullptr;
    std::size_t left = 0;     // rows that still fit
    std::size_t delivered = 0;
    std::uint32_t lastKind = 0;  // kRowBlank or kRowHasBlack of the last row
  };

  // The code loops (decoder_codes.cpp).
  Step RunCodeEnd(BitWindow& w, int run) const;
  bool SeekEol();
  Step Decode1D();
  Step Decode2D();
  template <bool kMmr>
  Step Decode2DRow();

  // All-white rows taken whole from the window (decoder_blank_rows.cpp).
  bool TakeBlankRows();
  int BlankMmrRows();
  int BlankRowsWithEols();
  void DeliverBlankRows(int n);

  void Refill() { window_.Refill(); }
  std::uint32_t Peek(int n) const { return window_.Peek(n); }
  void Skip(int n) { window_.Skip(n); }
  void DiscardInput();
  void ResetRow();
  bool RowCompletable() const;
  void HandleEol(std::uint32_t& flags);
  void SetReference(int count);
  void DeliverRow(std::uint32_t& flags);
  void ConcealRow(std::uint32_t& flags);

  int width_ = 0;
  int rowBytes_ = 0;
  FaxMode mode_ = FaxMode::kMH;
  // A white row's one-dimensional codes (a run of the width), when they fit
  // in 32 bits; length 0 otherwise.
  std::uint32_t blankCode_ = 0;
  int blankCodeLength_ = 0;
  // The bits of the last white row taken with its fill and EOL (and MR tag
  // bit), by the row's dimension (0 one-, 1 two-dimensional); count 0 until
  // one was taken.
  std::uint64_t whiteRowBits_[2] = {};
  int whiteRowBitCount_[2] = {};

  BitWindow window_;
  RowSink sink_;

  bool seeking_ = false;
  int zerosSeen_ = 0;
  bool untrusted_ = false;
  bool stopped_ = false;
  bool pageEnded_ = false;
  bool next2d_ = false;
  int eolCount_ = 0;

  // The row in progress: position and colour (one-dimensional), a0, b1's
  // place on the reference row and the horizontal-mode sub-state
  // (two-dimensional), its changing elements, and their flips (a bit set
  // for each, toggled again by a change that cancels it), from which the
  // row is painted.
  bool rowStarted_ = false;
  int pos_ = 0;
  int colour_ = 0;
  int a0_ = -1;
  int b1Index_ = 0;
  int horizontal_ = 0;  // 0 none, 1 reading a0a1, 2 reading a1a2
  int run_ = 0;
  int horizontalA1_ = 0;
  std::vector<std::int32_t> changes_;
  int changeCount_ = 0;
  std::vector<std::uint64_t> flips_;

  // The last row delivered, as its changing elements.
  std::vector<std::int32_t> reference_;
  int referenceCount_ = 0;
};

}  // namespace codecbox
