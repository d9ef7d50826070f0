// A growable array of 8-, 16- or 32-bit operands in host memory: one of the
// three streams of an open list chunk.
#pragma once

#include <cstdint>

namespace bandmill {

class RBPage;

class RBOperandStream {
 public:
  RBOperandStream(RBPage* page, std::uint16_t elementSize, std::uint16_t step)
      : step_(step), elementSize_(elementSize), page_(page) {}
  ~RBOperandStream() { grow(0); }
  RBOperandStream(const RBOperandStream&) = delete;
  RBOperandStream& operator=(const RBOperandStream&) = delete;

  // Each returns the byte position before the value, or 0xFFFF when the
  // stream could not grow.
  std::uint16_t PutByte(std::uint8_t v);
  std::uint16_t PutWord(std::uint16_t v);
  std::uint16_t PutDword(std::uint32_t v);
  std::uint16_t Append(const void* source, std::uint16_t count);
  // Overwrites a value written earlier (run counts).
  void PokeByte(std::uint16_t position, std::uint8_t v);
  void PokeWord(std::uint16_t position, std::uint16_t v);

  bool grow(std::uint32_t count);
  void Empty() {
    count_ = 0;
    position_ = 0;
  }

  std::uint16_t count() const { return count_; }
  std::uint16_t bytes() const { return position_; }
  const std::uint8_t* data() const { return data_; }
  std::uint16_t capacity() const { return capacity_; }
  std::uint16_t maxElements() const { return static_cast<std::uint16_t>(65024 / elementSize_); }

 private:
  std::uint8_t* Claim(std::uint32_t elements);

  std::uint16_t count_ = 0;
  std::uint16_t step_;
  std::uint16_t elementSize_;
  std::uint16_t capacity_ = 0;
  std::uint16_t position_ = 0;
  std::uint32_t handle_ = 0;
  RBPage* page_;
  std::uint8_t* data_ = nullptr;
};

}  // namespace bandmill
