// What the band scaling routines share: row addresses of a band bitmap, the
// error accumulator that spreads a remainder, and a block of working memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "printing/common/cs_mem_collection.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/qxbitmap.h"

namespace gdibridge::scaling {

// A band's layout: rows one after the other, each holding its planes in turn.
inline std::uint8_t* RowOf(const QXBITMAP* bitmap, std::uint32_t row, std::uint32_t plane) {
  return static_cast<std::uint8_t*>(bitmap->bmBits) +
         (static_cast<std::size_t>(row) * bitmap->bmPlanes + plane) * bitmap->bmWidthBytes;
}

// The header of a bitmap that can be read: bits, nonzero extents, the given
// layout and rows long enough for its width. Null otherwise.
inline QXBITMAP* UsableBitmap(BITMAP_OBJ* object, std::uint8_t planes, std::uint8_t bitsPerPixel) {
  if (object == nullptr) return nullptr;
  QXBITMAP* b = object->GetHeader();
  if (b == nullptr || b->bmBits == nullptr || b->bmWidth == 0 || b->bmHeight == 0) return nullptr;
  if (b->bmPlanes != planes || b->bmBitsPixel != bitsPerPixel) return nullptr;
  if (static_cast<std::uint32_t>(b->bmWidthBytes) * 8 < static_cast<std::uint32_t>(b->bmWidth) * bitsPerPixel)
    return nullptr;
  return b;
}

// Spreads `total` units over `count` steps: each step gets total / count, and
// total % count of them one more, where the running remainder reaches count.
class Accumulator {
 public:
  Accumulator(std::uint32_t total, std::uint32_t count)
      : factor_(total / count), remainder_(total % count), divisor_(count) {}
  std::uint32_t Next() {
    error_ += remainder_;
    if (error_ >= divisor_) {
      error_ -= divisor_;
      return factor_ + 1;
    }
    return factor_;
  }
  void Restart() { error_ = 0; }
  std::uint32_t Factor() const { return factor_; }
  std::uint32_t Remainder() const { return remainder_; }

 private:
  std::uint32_t factor_;
  std::uint32_t remainder_;
  std::uint32_t divisor_;
  std::uint32_t error_ = 0;
};

// A block of the general collection, given back when the holder goes.
class WorkBlock {
 public:
  WorkBlock(CSMemCollection* memory, std::uint64_t size, bool zeroFill) : memory_(memory) {
    if (memory == nullptr) {
      result_ = -4;
    } else if (size == 0 || size > UINT32_MAX) {
      result_ = -3;
    } else {
      void* place = nullptr;
      result_ = memory->NewBlockPtrA(static_cast<std::uint32_t>(size), zeroFill ? kCSMemZeroFill : 0, &place, nullptr, 0);
      if (result_ == 0) data_ = static_cast<std::uint8_t*>(place);
      else if (result_ > 0) result_ = -3;
    }
  }
  ~WorkBlock() {
    if (data_ != nullptr) memory_->DeleteBlockPtr(data_);
  }
  WorkBlock(const WorkBlock&) = delete;
  WorkBlock& operator=(const WorkBlock&) = delete;

  std::int32_t Result() const { return result_; }
  std::uint8_t* Data() const { return data_; }

 private:
  CSMemCollection* memory_;
  std::uint8_t* data_ = nullptr;
  std::int32_t result_ = 0;
};

inline bool PixelWhite1(const std::uint8_t* row, std::uint32_t x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

}  // namespace gdibridge::scaling
