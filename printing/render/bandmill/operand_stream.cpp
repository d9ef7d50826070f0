/*
 * Keeps operands in one growable host block that stays locked between calls. Each Put and Append
 * notes position_, has Claim reserve whole elements and writes at the address it returns; Claim
 * calls grow when the block is too small. count_ counts elements and position_ counts bytes, and
 * both advance only once there is room. Growth failures are recorded in the page.
 */
#include "printing/render/bandmill/operand_stream.h"

#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {

bool RBOperandStream::grow(std::uint32_t count) {
  const HostMemory& mem = page_->memory();
  if (count == 0) {
    if (handle_ != 0) mem.UnlockFree(handle_);
    handle_ = 0;
    data_ = nullptr;
    capacity_ = 0;
    return true;
  }
  // Rounds up to a step strictly above count: with a step of 256, 300 gives 512 and 256 gives 512
  // too.
  std::uint32_t capacity = count + step_ - (count % step_);
  // The cap of 65024 bytes keeps byte positions within 16 bits and below the 0xFFFF failure
  // result.
  if (capacity > maxElements()) capacity = maxElements();
  // The capacity is capped, so a count past the cap cannot be stored: refuse
  // it rather than write past the block.
  if (capacity < count) {
    page_->Fail(kNoMemory);
    return false;
  }
  const std::uint32_t bytes = capacity * elementSize_;
  if (handle_ == 0) {
    handle_ = mem.Alloc(kMovableZeroFixed, bytes);
  } else {
    mem.Unlock(handle_);
    handle_ = mem.ReAlloc(handle_, bytes, kMovableZeroFixed);
  }
  if (handle_ == 0) {
    // A failed reallocation has already released the block.
    data_ = nullptr;
    capacity_ = 0;
    page_->Fail(kNoMemory);
    return false;
  }
  data_ = static_cast<std::uint8_t*>(mem.Lock(handle_));
  if (data_ == nullptr) {
    mem.Free(handle_);
    handle_ = 0;
    capacity_ = 0;
    page_->Fail(kLockFailed);
    return false;
  }
  // capacity_ still holds the old size here, so only the added elements are cleared.
  if (capacity > capacity_) {
    std::memset(data_ + capacity_ * elementSize_, 0, (capacity - capacity_) * elementSize_);
  }
  capacity_ = static_cast<std::uint16_t>(capacity);
  return true;
}

std::uint8_t* RBOperandStream::Claim(std::uint32_t elements) {
  // Summed in 32 bits, so a total past 65535 reaches grow's refusal instead of wrapping to a small
  // count.
  const std::uint32_t count = count_ + elements;
  if (count > capacity_ || data_ == nullptr) {
    if (!grow(count)) return nullptr;
  }
  count_ = static_cast<std::uint16_t>(count);
  // Good only until the next growth, which may move the block.
  std::uint8_t* at = data_ + position_;
  position_ = static_cast<std::uint16_t>(position_ + elements * elementSize_);
  return at;
}

std::uint16_t RBOperandStream::PutByte(std::uint8_t v) {
  const std::uint16_t at = position_;
  std::uint8_t* p = Claim(1);
  if (p == nullptr) return 0xFFFF;
  *p = v;
  return at;
}

// Claims one element whatever its size, so elementSize_ must be at least 2.
std::uint16_t RBOperandStream::PutWord(std::uint16_t v) {
  const std::uint16_t at = position_;
  std::uint8_t* p = Claim(1);
  if (p == nullptr) return 0xFFFF;
  lumaro::StoreLE16(p, v);
  return at;
}

std::uint16_t RBOperandStream::PutDword(std::uint32_t v) {
  const std::uint16_t at = position_;
  std::uint8_t* p = Claim(1);
  if (p == nullptr) return 0xFFFF;
  lumaro::StoreLE32(p, v);
  return at;
}

std::uint16_t RBOperandStream::Append(const void* source, std::uint16_t count) {
  const std::uint16_t at = position_;
  if (count == 0) return at;
  std::uint8_t* p = Claim(count);
  if (p == nullptr) return 0xFFFF;
  std::memcpy(p, source, static_cast<std::size_t>(count) * elementSize_);
  return at;
}

// The 0xFFFF of a failed Put is never below position_, so such a poke is silently dropped.
void RBOperandStream::PokeByte(std::uint16_t position, std::uint8_t v) {
  if (data_ != nullptr && position < position_) data_[position] = v;
}

void RBOperandStream::PokeWord(std::uint16_t position, std::uint16_t v) {
  if (data_ != nullptr && position + 2u <= position_) lumaro::StoreLE16(data_ + position, v);
}

}  // namespace bandmill
