/*
 * Allocates, resizes, frees and locks blocks in whatever area CommonCarrierArea() names at the
 * time of the call, so a block handle is only good while the area it came from is the carrier's.
 */
#include "foundation/suitecommon/shared_block.h"

#include "foundation/suitecommon/suitecommon.h"
#include "platform/blockmem/blockmem.h"

namespace suitecommon {

DWORD AllocBlock(std::size_t size) {
  if (size > 0xFFFF) return 0;
  return memAllocBlock(CommonCarrierArea(), static_cast<DWORD>(size));
}

bool ReAllocBlock(DWORD block, std::size_t size) {
  // Refused before the block is touched: 65535 passes, 65536 returns false and leaves the old
  // block as it was.
  if (size > 0xFFFF) return false;
  return memReAllocBlock(CommonCarrierArea(), block, static_cast<DWORD>(size)) != 0;
}

void FreeBlock(DWORD block) {
  if (block) memFreeBlock(CommonCarrierArea(), block);
}

LockedBlock::LockedBlock(DWORD block)
    : block_(block), data_(block ? static_cast<std::uint8_t*>(memLockBlock(CommonCarrierArea(), block)) : nullptr) {}

LockedBlock::~LockedBlock() {
  if (data_) memUnlockBlock(CommonCarrierArea(), block_);
}

}  // namespace suitecommon
