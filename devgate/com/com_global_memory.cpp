// Global memory blocks for records handed to other processes: the holder
// keeps the block's locked address, and the library keeps which block that
// address belongs to.
#include <map>
#include <mutex>

#include "devgate/com/com_services.h"

namespace devgate {
namespace {

struct HeldBlocks {
  std::mutex lock;
  std::map<void*, HGLOBAL> blocks;
};

HeldBlocks& Held() {
  static auto* held = new HeldBlocks;  // lives as long as the process
  return *held;
}

}  // namespace

void VdiGlobalAlloc(void** holder, std::size_t size) {
  if (!holder || *holder) return;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size);
  void* address = block ? GlobalLock(block) : nullptr;
  if (!address) {
    if (block) GlobalFree(block);
    return;
  }
  std::lock_guard<std::mutex> guard(Held().lock);
  Held().blocks[address] = block;
  *holder = address;
}

void VdiGlobalFree(void** holder) {
  if (!holder || !*holder) return;
  HGLOBAL block;
  {
    std::lock_guard<std::mutex> guard(Held().lock);
    auto it = Held().blocks.find(*holder);
    if (it == Held().blocks.end()) return;
    block = it->second;
    Held().blocks.erase(it);
  }
  GlobalUnlock(block);
  GlobalFree(block);
  *holder = nullptr;
}

}  // namespace devgate
