/*
 * Keeps each memory block as a kernel object with its own buffer, size and lock count, reached
 * through a handle. An allocation sizes a new block and then enters it in the handle table; later
 * calls look the block up and work under its mutex, with a shared pointer that keeps it alive
 * meanwhile. Fixed blocks are handed out as handles too. The local functions forward to the global
 * ones, so both families share the same blocks.
 */
#include "platform/kernel/global_memory.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"

namespace lumaro {
namespace {

class GlobalBlock : public KernelObject {
 public:
  explicit GlobalBlock(bool movable) : KernelObject(KernelObjectKind::kGlobalMemory), movable_(movable) {}
  ~GlobalBlock() override { std::free(bytes_); }

  // A fixed block, or a locked movable one, is resized only where it lies
  // unless the caller lets it move: pointers to it are in use.
  bool Resize(std::size_t size, bool zero, bool may_move) {
    std::lock_guard<std::mutex> guard(lock_);
    if (bytes_ && !may_move && (!movable_ || locks_ > 0)) {
      // Growth in place is limited to the slack the allocator left behind the block; a smaller
      // size always fits.
      if (size > malloc_usable_size(bytes_)) return false;
    } else {
      // A request for 0 bytes still takes one, so the block has a pointer to lock. When realloc
      // fails, the old bytes and size stay valid.
      void* p = std::realloc(bytes_, size ? size : 1);
      if (!p) return false;
      bytes_ = static_cast<std::uint8_t*>(p);
    }
    // Clears only the added part: growing from 10 to 16 zeroes bytes 10 to 15.
    if (zero && size > size_) std::memset(bytes_ + size_, 0, size - size_);
    size_ = size;
    return true;
  }
  void* Lock() {
    std::lock_guard<std::mutex> guard(lock_);
    ++locks_;
    return bytes_;
  }
  bool Unlock() {
    std::lock_guard<std::mutex> guard(lock_);
    // Surplus unlocks stop at 0 instead of wrapping the unsigned count.
    if (locks_ > 0) --locks_;
    return locks_ > 0;
  }
  std::size_t size() {
    std::lock_guard<std::mutex> guard(lock_);
    return size_;
  }

 private:
  std::mutex lock_;
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  unsigned locks_ = 0;
  bool movable_;
};

std::shared_ptr<GlobalBlock> Block(HGLOBAL memory) {
  auto block = LookupKernelObject<GlobalBlock>(memory, KernelObjectKind::kGlobalMemory);
  if (!block) SetLastError(ERROR_INVALID_HANDLE);
  return block;
}

}  // namespace
}  // namespace lumaro

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  auto block = std::make_shared<lumaro::GlobalBlock>((flags & GMEM_MOVEABLE) != 0);
  if (!block->Resize(bytes, (flags & GMEM_ZEROINIT) != 0, true)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HGLOBAL h = lumaro::InsertKernelObject(std::move(block));
  if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, std::size_t bytes, UINT flags) {
  auto block = lumaro::Block(memory);
  if (!block) return nullptr;
  if (flags & GMEM_MODIFY) return memory;
  if (!block->Resize(bytes, (flags & GMEM_ZEROINIT) != 0, (flags & GMEM_MOVEABLE) != 0)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return memory;
}

LPVOID GlobalLock(HGLOBAL memory) {
  auto block = lumaro::Block(memory);
  return block ? block->Lock() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL memory) {
  auto block = lumaro::Block(memory);
  if (!block) return FALSE;
  bool still_locked = block->Unlock();
  // FALSE is also the answer for a bad handle, so the error is cleared to tell the last unlock
  // apart from that failure.
  SetLastError(ERROR_SUCCESS);
  return still_locked ? TRUE : FALSE;
}

std::size_t GlobalSize(HGLOBAL memory) {
  auto block = lumaro::Block(memory);
  return block ? block->size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  if (!memory) return nullptr;
  if (!lumaro::Block(memory) || !lumaro::RemoveKernelObject(memory)) return memory;
  return nullptr;
}

HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
  return GlobalAlloc((flags & LMEM_MOVEABLE ? GMEM_MOVEABLE : GMEM_FIXED) | (flags & LMEM_ZEROINIT ? GMEM_ZEROINIT : 0),
                     bytes);
}
LPVOID LocalLock(HLOCAL memory) { return GlobalLock(memory); }
BOOL LocalUnlock(HLOCAL memory) { return GlobalUnlock(memory); }
std::size_t LocalSize(HLOCAL memory) { return GlobalSize(memory); }
HLOCAL LocalFree(HLOCAL memory) { return GlobalFree(memory); }
