// Pixel blocks on Linux. A page-sized bitmap (tens of megabytes) is written
// whole soon after it is made: in 4 KB pages its first touch costs a fault
// per page, which took longer than the rotation writing it. A large block is
// therefore a mapping of its own on 2 MB boundaries that asks for huge pages
// (a few faults for the whole page); fresh anonymous memory is zero, so
// nothing clears it again. Small blocks come from calloc.
#include "platform/gdi/pixel_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace lumaro::gdi {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block's rounding to huge pages would waste too large a share.
// Under the address sanitizer every block comes from calloc, which it guards
// against overruns; its own mappings it does not.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kOwnMappingFrom = SIZE_MAX;
#else
constexpr std::size_t kOwnMappingFrom = std::size_t{8} << 20;
#endif

std::size_t RoundUp(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

PixelBlock::PixelBlock(std::size_t bytes) {
  if (bytes == 0) return;
  if (bytes < kOwnMappingFrom) {
    bytes_ = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    if (!bytes_) throw std::bad_alloc();
    return;
  }
  // Map a huge page more than needed, then give back the ends outside the
  // aligned block.
  const std::size_t length = RoundUp(bytes, kHugePage);
  void* area = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<std::uint8_t*>(area);
  auto* aligned = reinterpret_cast<std::uint8_t*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), kHugePage));
  if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
  if (std::uint8_t* end = start + length + kHugePage; aligned + length < end)
    munmap(aligned + length, static_cast<std::size_t>(end - (aligned + length)));
  madvise(aligned, length, MADV_HUGEPAGE);  // a hint: without it the block is only slower to touch
  bytes_ = aligned;
  mapped_ = length;
}

PixelBlock::~PixelBlock() {
  if (mapped_ != 0) {
    munmap(bytes_, mapped_);
  } else {
    std::free(bytes_);
  }
}

}  // namespace lumaro::gdi
