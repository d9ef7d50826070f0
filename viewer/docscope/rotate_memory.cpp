// The engine's allocations and their failure seam.
#include "viewer/docscope/rotate_memory.h"

#include <cstdlib>

namespace docscope::rotate_detail {
namespace {

// The engine runs on the viewer's one thread; the seam is for tests only.
RotateBlock g_failing_block = RotateBlock::kRowBuffer;
int g_fail_countdown = -1;

}  // namespace

void* RotateAllocate(RotateBlock block, std::size_t bytes) {
  if (g_fail_countdown >= 0 && block == g_failing_block) {
    if (g_fail_countdown-- == 0) return nullptr;
  }
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void FailRotateAllocation(RotateBlock block, int nth) {
  g_failing_block = block;
  g_fail_countdown = nth;
}

}  // namespace docscope::rotate_detail
