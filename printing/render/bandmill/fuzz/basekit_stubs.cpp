// The memory block of the printing common services, which polygon fills
// take their edge tables from, over the C heap: the fuzz target is built
// without basekit.
#include <cstdlib>

#include "printing/common/cs_mem_block.h"

CSMemBlock::CSMemBlock() = default;
CSMemBlock::~CSMemBlock() { std::free(object_); }

std::int32_t CSMemBlock::Allocate(std::uint32_t size, std::uint32_t options, const char*, std::int32_t) {
  if (size == 0 || object_ != nullptr) return -100;
  object_ = static_cast<CSMemObject*>((options & kCSMemZeroFill) ? std::calloc(1, size) : std::malloc(size));
  if (object_ == nullptr) return -100;
  size_ = size;
  return 0;
}

void* CSMemBlock::Lock() {
  ++locks_;
  return object_;
}

std::int32_t CSMemBlock::Unlock() {
  if (locks_ > 0) --locks_;
  return locks_ == 0 ? 1 : 0;
}
