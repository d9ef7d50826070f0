// The context block for the fuzz build, which runs without the platform
// library: plain zero-filled heap blocks behind small handle numbers.
#include <cstdint>
#include <map>
#include <memory>

#include "devsupport/pagetrim/context_memory.h"

namespace pagetrim {
namespace {
struct Block {
  std::unique_ptr<std::byte[]> bytes;
  std::size_t size;
};
std::map<std::uint32_t, Block>& Blocks() {
  static std::map<std::uint32_t, Block> blocks;
  return blocks;
}
std::uint32_t next_handle = 1;
}  // namespace

HGLOBAL NewContextBlock(std::size_t size) {
  const std::uint32_t id = next_handle++;
  Blocks()[id] = Block{std::unique_ptr<std::byte[]>(new std::byte[size]()), size};
  return HGLOBAL::FromValue(id);
}
void* LockContextBlock(HGLOBAL block) {
  auto it = Blocks().find(block.Value());
  return it == Blocks().end() ? nullptr : it->second.bytes.get();
}
void UnlockContextBlock(HGLOBAL) {}
void FreeContextBlock(HGLOBAL block) { Blocks().erase(block.Value()); }
std::size_t ContextBlockSize(HGLOBAL block) {
  auto it = Blocks().find(block.Value());
  return it == Blocks().end() ? 0 : it->second.size;
}

}  // namespace pagetrim
