// Packs code words most significant bit first into a bounded output area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "devsupport/codecbox/fax/tables.h"

namespace codecbox {

class FaxBitWriter {
 public:
  // Starts writing at `out`; bits left over from the last call (an unfinished
  // byte) come first.
  void Begin(std::uint8_t* out, std::size_t capacity) {
    out_ = out;
    capacity_ = capacity;
    written_ = 0;
  }

  // Up to 32 bits at once.
  void Put(std::uint32_t bits, int length) {
    acc_ = (acc_ << length) | bits;
    count_ += length;
    if (count_ >= 32) FlushWord();
  }
  void Put(const FaxCode& code) { Put(code.bits, code.length); }

  // Completes the current byte with 0 bits.
  void PadToByte() {
    if (count_ & 7) Put(0, 8 - (count_ & 7));
  }

  // Writes every whole byte held; a partial byte stays for the next call.
  void FlushBytes() {
    if (count_ < 8) return;
    const int whole = count_ >> 3;
    if (written_ + 4 <= capacity_) {
      // The held bits (fewer than 32) at the top of one big-endian word.
      const std::uint32_t bigEndian = __builtin_bswap32(static_cast<std::uint32_t>(acc_ << (32 - count_)));
      std::memcpy(out_ + written_, &bigEndian, sizeof bigEndian);
      written_ += static_cast<std::size_t>(whole);
      count_ &= 7;
    } else {
      while (count_ >= 8) {
        count_ -= 8;
        Emit(static_cast<std::uint8_t>(acc_ >> count_));
      }
    }
    acc_ &= (std::uint64_t{1} << count_) - 1;
  }

  // Appends n zero bytes (the writer must be byte aligned and flushed).
  void ZeroBytes(std::size_t n) {
    for (std::size_t i = 0; i < n && written_ < capacity_; ++i) out_[written_++] = 0;
  }

  std::size_t written() const { return written_; }
  std::size_t capacity() const { return capacity_; }
  // Bits written in this call, counting those still held.
  std::size_t bits() const { return written_ * 8 + count_; }
  void Reset() {
    acc_ = 0;
    count_ = 0;
  }

 private:
  void FlushWord() {
    count_ -= 32;
    const std::uint32_t word = static_cast<std::uint32_t>(acc_ >> count_);
    if (written_ + 4 <= capacity_) {
      const std::uint32_t bigEndian = __builtin_bswap32(word);
      std::memcpy(out_ + written_, &bigEndian, sizeof bigEndian);
      written_ += 4;
    } else {
      for (int shift = 24; shift >= 0; shift -= 8) Emit(static_cast<std::uint8_t>(word >> shift));
    }
    acc_ &= (std::uint64_t{1} << count_) - 1;
  }
  // The output room is sized for the worst row; a byte beyond it is dropped
  // rather than written past the caller's area.
  void Emit(std::uint8_t byte) {
    if (written_ < capacity_) out_[written_++] = byte;
  }

  std::uint8_t* out_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t written_ = 0;
  std::uint64_t acc_ = 0;
  int count_ = 0;
};

}  // namespace codecbox
