// Widening and narrowing bilevel rows by any factor, a byte at a time through
// the scaler tables.
#pragma once

#include <cstdint>
#include <vector>

namespace codecbox {

// ORs pixels into a cleared row, dropping any past its end.
class BitWriter {
 public:
  BitWriter(std::uint8_t* out, std::uint32_t bits) : out_(out), bits_(bits), bytes_((bits + 7) / 8) {}
  // The top n bits (n <= 16) of a left-aligned 16-bit value.
  void Put(std::uint32_t value16, std::uint32_t n) {
    if (value16 != 0 && pos_ < bits_) {
      if (pos_ + n > bits_) value16 &= 0xFFFFu << (16 - (bits_ - pos_));
      const std::uint32_t v = value16 << (16 - (pos_ & 7));
      const std::uint32_t at = pos_ >> 3;
      out_[at] |= static_cast<std::uint8_t>(v >> 24);
      if (at + 1 < bytes_) out_[at + 1] |= static_cast<std::uint8_t>(v >> 16);
      if (at + 2 < bytes_) out_[at + 2] |= static_cast<std::uint8_t>(v >> 8);
    }
    pos_ += n;
  }
  void Skip(std::uint32_t n) { pos_ += n; }
  std::uint32_t position() const { return pos_; }

 private:
  std::uint8_t* out_;
  std::uint32_t bits_;
  std::uint32_t bytes_;
  std::uint32_t pos_ = 0;
};

// Pixels a row of inBits has after scaling by f (16.16).
std::uint32_t ScaledBits(std::uint32_t inBits, std::uint32_t f);

// One step: f in (1.0, 2.0] or [0.5, 1.0). out is cleared first and holds outBits.
void StretchStep(const std::uint8_t* in, std::uint32_t inBits, std::uint8_t* out, std::uint32_t outBits,
                 std::uint32_t f);
void ShrinkStep(const std::uint8_t* in, std::uint32_t inBits, std::uint8_t* out, std::uint32_t outBits,
                std::uint32_t f);

// Any factor: factors above 2 are taken in doublings and those below 0.5 in
// halvings before the last step. Keeps its own work rows.
class BilevelResizer {
 public:
  BilevelResizer(std::uint32_t inBits, std::uint32_t f);
  // Writes the scaled row into out, outBytes long (cut or padded with white).
  void Resize(const std::uint8_t* in, std::uint8_t* out, std::uint32_t outBytes);

 private:
  std::uint32_t inBits_;
  std::vector<std::uint32_t> steps_;  // each in (1, 2] or [0.5, 1)
  std::vector<std::uint8_t> work_[2];
};

}  // namespace codecbox
