// Every block the rotation engine takes, through one function, so that a test
// can make any one of them fail.
#pragma once

#include <cstddef>

namespace docscope::rotate_detail {

enum class RotateBlock {
  kRowBuffer,
  kQueue,
  kProductRow,
  kDestination,  // mode 0 without a destination, mode 2's new buffer
};

// std::malloc, unless a test has asked this block to fail.
void* RotateAllocate(RotateBlock block, std::size_t bytes);

// Test seam: the `nth` (from 0) allocation of `block` from now on fails, as do
// none after it; nth below 0 clears the seam.
void FailRotateAllocation(RotateBlock block, int nth);

}  // namespace docscope::rotate_detail
