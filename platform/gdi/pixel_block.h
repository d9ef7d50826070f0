// The memory a bitmap's own pixels live in: a block that reads as zero when
// made, freed with the bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lumaro::gdi {

class PixelBlock {
 public:
  PixelBlock() = default;
  // `bytes` bytes, all zero (none for 0); throws std::bad_alloc when the
  // memory cannot be had.
  explicit PixelBlock(std::size_t bytes);
  ~PixelBlock();
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  std::uint8_t* get() const { return bytes_; }

 private:
  std::uint8_t* bytes_ = nullptr;
  std::size_t mapped_ = 0;  // the length of a block of its own mapping, else 0 (from calloc)
};

}  // namespace lumaro::gdi
