#include "printing/common/cs_mem_collection.h"

#include <new>

#include "printing/common/system_memory.h"

namespace {
// Each collection object sits in a memory object of its own; the header in
// front of the object remembers which.
struct CollectionHeader {
  CSMemObject* object;
  alignas(std::max_align_t) unsigned char payload[1];
};
}  // namespace

void* CSMemCollection::operator new(std::size_t size) {
  CSMemObject* object = nullptr;
  std::size_t total = offsetof(CollectionHeader, payload) + size;
  if (CSAllocMemory(static_cast<std::uint32_t>(total), 0, &object, 0) != 0) throw std::bad_alloc();
  void* data = nullptr;
  CSLockMemory(object, &data);
  auto* header = static_cast<CollectionHeader*>(data);
  header->object = object;
  return header->payload;
}

void CSMemCollection::operator delete(void* pointer) {
  if (pointer == nullptr) return;
  auto* header = reinterpret_cast<CollectionHeader*>(static_cast<unsigned char*>(pointer) -
                                                     offsetof(CollectionHeader, payload));
  CSMemObject* object = header->object;
  CSUnlockMemory(object);
  CSDisposeMemory(object);
}

CSMemCollection::CSMemCollection() = default;

CSMemCollection::CSMemCollection(std::uint32_t limit) : limit_(limit), limited_(true) {}

CSMemCollection::~CSMemCollection() { DeleteAllBlocks(); }

std::int32_t CSMemCollection::DeleteAllBlocks() {
  while (head_ != nullptr) {
    CSMemBlock* block = head_;
    head_ = block->next_;
    block->collection_ = nullptr;
    block->next_ = nullptr;
    Credit(block->GetSize());
    delete block;
  }
  allocated_ = 0;
  return 0;
}

std::int32_t CSMemCollection::DeleteBlock(CSMemBlock* block) {
  if (block == nullptr || !Holds(block)) return kCSMemNotInCollection;
  if (block->GetSize() != 0) {
    std::int32_t freed = block->Free();
    if (freed != 0) return freed;
  }
  Unlink(block);
  delete block;
  return 0;
}

std::int32_t CSMemCollection::DeleteBlockPtr(void* data) {
  if (data == nullptr) return kCSMemNotInCollection;
  for (CSMemBlock* block = head_; block != nullptr; block = block->next_) {
    if (block->LockedData() != data) continue;
    // The pointer handed out by NewBlockPtrA holds one lock; more are someone else's.
    if (block->locks_ > 1) return kCSMemLocked;
    block->Unlock();
    return DeleteBlock(block);
  }
  return kCSMemNotInCollection;
}

std::uint32_t CSMemCollection::GetAmountAllocated() { return head_ != nullptr ? allocated_ : 0; }

std::uint32_t CSMemCollection::GetAmountFree() {
  if (limited_) return limit_ > allocated_ ? limit_ - allocated_ : 0;
  return basekit_internal::SystemFreeMemory();
}

std::uint32_t CSMemCollection::GetTotalAmount() {
  if (limited_) return limit_;
  std::uint64_t total = static_cast<std::uint64_t>(allocated_) + basekit_internal::SystemFreeMemory();
  return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(total);
}

std::int32_t CSMemCollection::NewBlockA(std::uint32_t size, std::uint32_t options, CSMemBlock** place,
                                        const char* sourceTag, std::int32_t sourceLine) {
  if (place == nullptr) return kCSMemNoMemory;
  *place = nullptr;
  if (size == 0) return kCSMemNoMemory;
  auto* block = new (std::nothrow) CSMemBlock;
  if (block == nullptr) return kCSMemNoMemory;
  block->collection_ = this;
  std::int32_t result = block->Allocate(size, options, sourceTag, sourceLine);
  if (result != 0) {
    block->collection_ = nullptr;
    delete block;
    return result;
  }
  Link(block);
  *place = block;
  return 0;
}

std::int32_t CSMemCollection::NewBlockPtrA(std::uint32_t size, std::uint32_t options, void** place,
                                           const char* sourceTag, std::int32_t sourceLine) {
  if (place == nullptr) return kCSMemNoMemory;
  *place = nullptr;
  CSMemBlock* block = nullptr;
  std::int32_t result = NewBlockA(size, options, &block, sourceTag, sourceLine);
  if (result != 0) return result;
  void* data = block->Lock();
  if ((options & kCSMemZeroFill) != 0) block->Set(0);
  *place = data;
  return 0;
}

std::int32_t CSMemCollection::Reserve(std::uint32_t delta) {
  if (limited_ && (delta > limit_ || allocated_ > limit_ - delta)) return kCSMemOverLimit;
  allocated_ += delta;
  return 0;
}

void CSMemCollection::Credit(std::uint32_t delta) { allocated_ = delta > allocated_ ? 0 : allocated_ - delta; }

void CSMemCollection::Link(CSMemBlock* block) {
  block->next_ = head_;
  head_ = block;
}

bool CSMemCollection::Unlink(CSMemBlock* block) {
  for (CSMemBlock** link = &head_; *link != nullptr; link = &(*link)->next_) {
    if (*link == block) {
      *link = block->next_;
      block->next_ = nullptr;
      block->collection_ = nullptr;
      return true;
    }
  }
  return false;
}

bool CSMemCollection::Holds(const CSMemBlock* block) const {
  for (const CSMemBlock* b = head_; b != nullptr; b = b->next_)
    if (b == block) return true;
  return false;
}
