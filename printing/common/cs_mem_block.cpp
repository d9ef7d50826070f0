#include "printing/common/cs_mem_block.h"

#include <cstdarg>
#include <cstring>

#include "printing/common/cs_mem_collection.h"
#include "printing/common/memory_probe.h"

CSMemBlock::CSMemBlock() = default;

CSMemBlock::~CSMemBlock() {
  CSMemCollection* owner = collection_;
  if (owner != nullptr) owner->Unlink(this);
  if (object_ != nullptr) {
    if (owner != nullptr) owner->Credit(size_);
    CSDisposeMemory(object_);
  }
}

std::int32_t CSMemBlock::Allocate(std::uint32_t size, std::uint32_t options, const char* sourceFile,
                                  std::int32_t sourceLine) {
  if (size == 0 || object_ != nullptr) return kCSMemNoMemory;
  if (collection_ != nullptr) {
    std::int32_t booked = collection_->Reserve(size);
    if (booked != 0) return booked;
  }
  CSMemObject* object = nullptr;
  if (CSAllocMemory(size, 0, &object, 0) != 0) {
    if (collection_ != nullptr) collection_->Credit(size);
    return kCSMemNoMemory;
  }
  // Storage comes zeroed; a block without the zero-fill option makes no promise.
  object_ = object;
  size_ = size;
  options_ = options;
  sourceFile_ = sourceFile;
  sourceLine_ = sourceLine;
  return 0;
}

std::int32_t CSMemBlock::Free() {
  if (object_ == nullptr) return kCSMemNotAllocated;
  if (locks_ != 0) return kCSMemLocked;
  if (collection_ != nullptr) collection_->Credit(size_);
  CSDisposeMemory(object_);
  object_ = nullptr;
  size_ = 0;
  return 0;
}

std::uint32_t CSMemBlock::GetSize() const { return object_ != nullptr ? size_ : 0; }

void* CSMemBlock::Lock() {
  void* data = nullptr;
  if (object_ == nullptr || CSLockMemory(object_, &data) != 0) return nullptr;
  ++locks_;
  return data;
}

std::int32_t CSMemBlock::Unlock() {
  if (locks_ > 0) {
    --locks_;
    CSUnlockMemory(object_);
  }
  return locks_ == 0 ? 1 : 0;
}

void* CSMemBlock::LockedData() const {
  // While the block is locked its memory cannot move, so one more lock and
  // unlock read the pointer the holders have.
  void* data = nullptr;
  if (locks_ == 0 || CSLockMemory(object_, &data) != 0) return nullptr;
  CSUnlockMemory(object_);
  return data;
}

bool CSMemBlock::IsLocked() const { return locks_ != 0; }

void* CSMemBlock::LockInChunks(void** place1, std::uint32_t size1, ...) {
  auto* start = static_cast<std::uint8_t*>(Lock());
  std::va_list args;
  va_start(args, size1);
  void** place = place1;
  std::uint32_t size = size1;
  std::uint32_t offset = 0;
  int k = 1;
  // Place k receives start + sizes 1 .. k-2: the offset first grows after place 2.
  std::uint32_t previousSize = 0;
  while (true) {
    if (place != nullptr) *place = start != nullptr ? start + offset : nullptr;
    if (size == 0) break;
    if (k >= 2) offset += previousSize;
    previousSize = size;
    place = va_arg(args, void**);
    size = va_arg(args, std::uint32_t);
    ++k;
  }
  va_end(args);
  return start;
}

std::int32_t CSMemBlock::ReAllocate(std::uint32_t newSize, std::uint32_t options) {
  if (locks_ != 0) return kCSMemLocked;
  if (newSize == 0) return kCSMemNoMemory;
  if (object_ == nullptr) return Allocate(newSize, options, sourceFile_, sourceLine_);
  std::uint32_t oldSize = size_;
  if (collection_ != nullptr && newSize > oldSize) {
    std::int32_t booked = collection_->Reserve(newSize - oldSize);
    if (booked != 0) return booked;
  }
  if (!basekit_internal::ResizeMemObject(object_, newSize)) {
    if (collection_ != nullptr && newSize > oldSize) collection_->Credit(newSize - oldSize);
    return kCSMemNoMemory;
  }
  if (collection_ != nullptr && newSize < oldSize) collection_->Credit(oldSize - newSize);
  size_ = newSize;
  if (((options | options_) & kCSMemZeroFill) != 0 && newSize > oldSize) {
    void* data = nullptr;
    if (CSLockMemory(object_, &data) == 0) {
      std::memset(static_cast<std::uint8_t*>(data) + oldSize, 0, newSize - oldSize);
      CSUnlockMemory(object_);
    }
  }
  return 0;
}

void CSMemBlock::Set(std::uint8_t value) {
  void* data = nullptr;
  if (object_ == nullptr || CSLockMemory(object_, &data) != 0) return;
  std::memset(data, value, size_);
  CSUnlockMemory(object_);
}
