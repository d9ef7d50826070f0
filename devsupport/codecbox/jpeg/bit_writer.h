// Entropy-coded data of JPEG: bits most significant first, a 0x00 after every
// 0xFF byte, into a bounded output area. Bits of an unfinished byte stay for
// the next call.
#pragma once

#include <cstddef>
#include <cstdint>

namespace codecbox {

class JpegBitWriter {
 public:
  void Begin(std::uint8_t* out, std::size_t capacity) {
    out_ = out;
    capacity_ = capacity;
    written_ = 0;
  }
  void Put(std::uint32_t bits, int length) {
    acc_ = (acc_ << length) | (bits & ((1u << length) - 1));
    count_ += length;
    if (count_ >= 32) FlushWhole();
  }
  void FlushWhole() {
    while (count_ >= 8) {
      count_ -= 8;
      const std::uint8_t b = static_cast<std::uint8_t>(acc_ >> count_);
      Emit(b);
      if (b == 0xFF) Emit(0x00);
    }
    acc_ &= (std::uint64_t{1} << count_) - 1;
  }
  // Completes the last byte with 1 bits.
  void PadWithOnes() {
    if (count_ & 7) Put(0xFF, 8 - (count_ & 7));
    FlushWhole();
  }
  void Raw(std::uint8_t b) { Emit(b); }
  std::size_t written() const { return written_; }
  std::size_t room() const { return capacity_ - written_; }
  void Reset() {
    acc_ = 0;
    count_ = 0;
  }

 private:
  // The room is checked per MCU against the worst case; a byte past it is
  // dropped rather than written outside the area.
  void Emit(std::uint8_t b) {
    if (written_ < capacity_) out_[written_++] = b;
  }

  std::uint8_t* out_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t written_ = 0;
  std::uint64_t acc_ = 0;
  int count_ = 0;
};

}  // namespace codecbox
