/*
 * Checks how a memory collection books its blocks against a limit, through both the block
 * interface and the plain pointer interface. Every successful allocation, resize and deletion has
 * to show up in the allocated and free amounts, while a refused one leaves them as they were.
 * Storage failures are injected through a process-wide switch, which each test using it sets back
 * to 0 before it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "printing/common/cs_mem_collection.h"
#include "printing/common/memory_faults.h"

namespace {

TEST(CSMemCollection, LimitedCollectionBooksAndRefusesOverLimit) {
  std::unique_ptr<CSMemCollection> pool(new CSMemCollection(100));
  EXPECT_EQ(pool->GetAmountAllocated(), 0u);
  EXPECT_EQ(pool->GetAmountFree(), 100u);
  EXPECT_EQ(pool->GetTotalAmount(), 100u);
  CSMemBlock* a = nullptr;
  ASSERT_EQ(pool->NewBlockA(60, 0, &a, "t", 1), 0);
  EXPECT_FALSE(a->IsLocked());
  EXPECT_EQ(pool->GetAmountAllocated(), 60u);
  EXPECT_EQ(pool->GetAmountFree(), 40u);
  // The invalid start value shows that a refused request stores null in the caller's place.
  CSMemBlock* b = reinterpret_cast<CSMemBlock*>(0x1);
  // 60 bytes are booked, so 41 more would make 101 against the limit of 100.
  EXPECT_EQ(pool->NewBlockA(41, 0, &b, "t", 2), -103);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(pool->NewBlockA(0, 0, &b, "t", 3), -100);
  // A block of the collection grows only within the limit.
  EXPECT_EQ(a->ReAllocate(101, 0), -103);
  EXPECT_EQ(a->GetSize(), 60u);
  // The new size replaces the booked 60 and is not added to it, so exactly 100 still fits and
  // leaves 0 free.
  EXPECT_EQ(a->ReAllocate(100, 0), 0);
  EXPECT_EQ(pool->GetAmountFree(), 0u);
  EXPECT_EQ(a->ReAllocate(30, 0), 0);
  EXPECT_EQ(pool->GetAmountAllocated(), 30u);
  EXPECT_EQ(pool->DeleteBlock(a), 0);
  EXPECT_EQ(pool->GetAmountAllocated(), 0u);
}

TEST(CSMemCollection, DeleteBlockOfAnotherCollection) {
  std::unique_ptr<CSMemCollection> first(new CSMemCollection);
  std::unique_ptr<CSMemCollection> second(new CSMemCollection);
  CSMemBlock* block = nullptr;
  ASSERT_EQ(first->NewBlockA(8, 0, &block, nullptr, 0), 0);
  // A collection deletes only its own blocks; a foreign block and null get the same code, and the
  // block stays usable for its owner below.
  EXPECT_EQ(second->DeleteBlock(block), -105);
  EXPECT_EQ(second->DeleteBlock(nullptr), -105);
  EXPECT_EQ(first->DeleteBlock(block), 0);
}

TEST(CSMemCollection, NewBlockPtrAndDeleteBlockPtr) {
  std::unique_ptr<CSMemCollection> pool(new CSMemCollection(64));
  std::unique_ptr<CSMemCollection> other(new CSMemCollection);
  void* data = nullptr;
  ASSERT_EQ(pool->NewBlockPtrA(32, 1, &data, "t", 1), 0);
  ASSERT_NE(data, nullptr);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(static_cast<unsigned char*>(data)[i], 0);
  // The pointer alone has to lead to the owning collection, so a foreign pointer is refused
  // without harm to the block.
  EXPECT_EQ(other->DeleteBlockPtr(data), -105);
  void* none = &none;
  EXPECT_EQ(pool->NewBlockPtrA(0, 0, &none, "t", 2), -100);
  EXPECT_EQ(none, nullptr);
  // 32 of the 64 bytes are in use; 33 more would make 65.
  EXPECT_EQ(pool->NewBlockPtrA(33, 0, &none, "t", 3), -103);
  EXPECT_EQ(pool->DeleteBlockPtr(data), 0);
  EXPECT_EQ(pool->GetAmountAllocated(), 0u);
}

TEST(CSMemCollection, DeleteBlockPtrRefusesBlockLockedBySomeoneElse) {
  std::unique_ptr<CSMemCollection> pool(new CSMemCollection);
  CSMemBlock* block = nullptr;
  ASSERT_EQ(pool->NewBlockA(16, 0, &block, nullptr, 0), 0);
  void* data = block->Lock();
  // One lock is accepted as belonging to the pointer being deleted. This second one makes the
  // deletion fail with -102 until it is undone.
  block->Lock();
  EXPECT_EQ(pool->DeleteBlockPtr(data), -102);
  block->Unlock();
  // The first lock is still held here, and the deletion succeeds all the same.
  EXPECT_EQ(pool->DeleteBlockPtr(data), 0);
}

TEST(CSMemCollection, StorageFailureAndDestructorFreesBlocks) {
  std::unique_ptr<CSMemCollection> pool(new CSMemCollection(1000));
  basekit_internal::FailStorageRequests(1);
  void* data = &data;
  EXPECT_EQ(pool->NewBlockPtrA(10, 0, &data, nullptr, 0), -100);
  EXPECT_EQ(data, nullptr);
  basekit_internal::FailStorageRequests(0);
  EXPECT_EQ(pool->GetAmountAllocated(), 0u);  // a failed block books nothing
  for (int i = 0; i < 5; ++i) ASSERT_EQ(pool->NewBlockPtrA(10, 0, &data, nullptr, 0), 0);
  EXPECT_EQ(pool->GetAmountAllocated(), 50u);
  EXPECT_EQ(pool->DeleteAllBlocks(), 0);
  EXPECT_EQ(pool->GetAmountAllocated(), 0u);
  // These three blocks are left in place on purpose, so that the destructor has something to free.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(pool->NewBlockPtrA(10, 0, &data, nullptr, 0), 0);
  // The destructor frees what is left (the sanitizer checks nothing leaks).
}

TEST(CSMemCollection, UnlimitedReportsSystemFreeMemory) {
  std::unique_ptr<CSMemCollection> pool(new CSMemCollection);
  EXPECT_FALSE(pool->IsLimited());
  EXPECT_GT(pool->GetAmountFree(), 0u);
  EXPECT_GE(pool->GetTotalAmount(), pool->GetAmountAllocated());
}

TEST(CSMemCollection, ObjectFailsToConstructWithoutStorage) {
  basekit_internal::FailStorageRequests(1);
  // A constructor has no result code, so missing storage for the collection itself arrives as an
  // exception.
  EXPECT_THROW(new CSMemCollection, std::bad_alloc);
  basekit_internal::FailStorageRequests(0);
}

}  // namespace
