#include "devsupport/pagetrim/context_memory.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace pagetrim {
namespace {

struct BlockTable {
  std::mutex lock;
  std::unordered_map<std::uint32_t, std::unique_ptr<std::byte[]>> blocks;
  std::uint32_t next = 1;
};

BlockTable& Blocks() {
  static BlockTable table;
  return table;
}

}  // namespace

HGLOBAL NewContextBlock(std::size_t size) {
  std::unique_ptr<std::byte[]> block(new (std::nothrow) std::byte[size]());
  if (!block) return nullptr;
  BlockTable& table = Blocks();
  std::lock_guard guard(table.lock);
  std::uint32_t id = table.next;
  while (id == 0 || table.blocks.count(id)) ++id;
  table.next = id + 1;
  table.blocks.emplace(id, std::move(block));
  return HGLOBAL::FromValue(id);
}

void* LockContextBlock(HGLOBAL block) {
  BlockTable& table = Blocks();
  std::lock_guard guard(table.lock);
  auto it = table.blocks.find(block.Value());
  return it == table.blocks.end() ? nullptr : it->second.get();
}

void UnlockContextBlock(HGLOBAL) {}

void FreeContextBlock(HGLOBAL block) {
  BlockTable& table = Blocks();
  std::lock_guard guard(table.lock);
  table.blocks.erase(block.Value());
}

}  // namespace pagetrim
