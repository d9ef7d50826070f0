/*
 * Exercises raw memory objects, the byte operations, the pointer probes and the lockable memory
 * block. A block moves between empty, allocated and locked: freeing and resizing are refused while
 * a lock is held, and a pointer from a lock is fetched again after each resize. Tests that inject
 * storage failures share one process-wide switch and therefore have to restore it.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <thread>
#include <vector>

#include "printing/common/cs_mem_block.h"
#include "printing/common/cs_memory.h"
#include "printing/common/memory_faults.h"

namespace {

// Turns the injected failures off when the test's scope ends. An ASSERT that fails returns from
// the test at once, and without this guard the later tests would inherit the failures.
class FaultReset {
 public:
  ~FaultReset() { basekit_internal::FailStorageRequests(0); }
};

TEST(CSMemory, ObjectAllocLockDispose) {
  CSMemObject* object = nullptr;
  ASSERT_EQ(CSAllocMemory(64, 0, &object, 0), 0);
  void* data = nullptr;
  ASSERT_EQ(CSLockMemory(object, &data), 0);
  ASSERT_NE(data, nullptr);
  std::memset(data, 0xAB, 64);
  EXPECT_EQ(CSUnlockMemory(object), 0);
  EXPECT_EQ(CSDisposeMemory(object), 0);
}

TEST(CSMemory, AllocFailureGives2907AndNullPlace) {
  FaultReset reset;
  basekit_internal::FailStorageRequests(1);
  // Starts as an invalid non-null value, so the null seen afterwards must have been written by the
  // failed call.
  CSMemObject* object = reinterpret_cast<CSMemObject*>(0x1);
  EXPECT_EQ(CSAllocMemory(16, 0, &object, 0), -2907);
  EXPECT_EQ(object, nullptr);
}

TEST(CSMemory, CopyOverlapSetCompareFlip) {
  char buffer[] = "abcdefgh";
  // The source comes first and the destination second, unlike memcpy: "abcde" lands at index 2 and
  // gives "ab" + "abcde" + "h". A plain forward byte loop would overwrite "cde" before reading it.
  CSCopyMemory(buffer, buffer + 2, 5);  // overlapping move forwards
  EXPECT_STREQ(buffer, "ababcdeh");
  // The length comes before the fill value, the reverse of memset.
  CSSetMemory(buffer, 3, 'x');
  EXPECT_EQ(std::string(buffer, 3), "xxx");
  CSZeroMemory(buffer, 2);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 0);

  const unsigned char a[] = {1, 2, 3}, b[] = {1, 2, 4};
  // The result is exactly -1, 0 or 1, and comparing zero bytes counts as equal.
  EXPECT_EQ(CSCompareMemory(a, a, 3), 0);
  EXPECT_EQ(CSCompareMemory(a, b, 3), -1);
  EXPECT_EQ(CSCompareMemory(b, a, 3), 1);
  EXPECT_EQ(CSCompareMemory(a, b, 0), 0);

  unsigned char flip[] = {0x00, 0xFF, 0x0F};
  // Each byte is inverted, 0x0F becoming 0xF0; source and destination may be the same area.
  CSFlipMemory(flip, flip, 3);  // in place
  EXPECT_EQ(flip[0], 0xFF);
  EXPECT_EQ(flip[1], 0x00);
  EXPECT_EQ(flip[2], 0xF0);
}

TEST(CSMemory, PointerProbes) {
  std::vector<char> heap(100);
  EXPECT_TRUE(CSIsValidReadPtr(heap.data(), 100));
  EXPECT_TRUE(CSIsValidWritePtr(heap.data(), 100));
  EXPECT_FALSE(CSIsValidReadPtr(nullptr, 1));
  EXPECT_FALSE(CSIsValidWritePtr(nullptr, 1));
  // Code is readable but not writable; the first page is never mapped.
  auto code = reinterpret_cast<const void*>(&CSAllocMemory);
  EXPECT_TRUE(CSIsValidReadPtr(code, 4));
  EXPECT_FALSE(CSIsValidWritePtr(const_cast<void*>(code), 4));
  EXPECT_FALSE(CSIsValidReadPtr(reinterpret_cast<void*>(0x10), 4));
  static const char kConstant[] = "read only";
  EXPECT_TRUE(CSIsValidReadPtr(kConstant, sizeof kConstant));
  EXPECT_FALSE(CSIsValidWritePtr(const_cast<char*>(kConstant), sizeof kConstant));
}

// A caller's own buffer on its stack is answered without the mapping table;
// one on another thread's stack, and an area running off the stack's top into
// what is not mapped, through it.
TEST(CSMemory, PointerProbesOnStacks) {
  char local[64] = {};
  EXPECT_TRUE(CSIsValidWritePtr(local, sizeof local));
  EXPECT_TRUE(CSIsValidReadPtr(local, sizeof local));
  // The probing thread does not own this stack, so the answer cannot come from its own stack
  // bounds. The join keeps local alive until the probe is done.
  std::thread([&local] { EXPECT_TRUE(CSIsValidWritePtr(local, sizeof local)); }).join();
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
  void* low = nullptr;
  std::size_t size = 0;
  ASSERT_EQ(pthread_attr_getstack(&attributes, &low, &size), 0);
  pthread_attr_destroy(&attributes);
  // The top of the main stack is followed by unmapped space or by a mapping
  // the probe must look up: an area across it is never taken on trust.
  char* top = static_cast<char*>(low) + size;
  // low + size is the first address past the stack. Whether it is readable depends on the process
  // layout, so the test asks instead of assuming an answer.
  const bool beyond = CSIsValidReadPtr(top, 1) != 0;
  // The 32 bytes cover the last 16 of the stack and the first 16 past it, so the area is readable
  // only if the part past the top is.
  EXPECT_EQ(CSIsValidReadPtr(top - 16, 32) != 0, beyond);
}

TEST(CSMemBlock, AllocateErrors) {
  CSMemBlock block;
  EXPECT_EQ(block.GetSize(), 0u);
  EXPECT_EQ(block.Lock(), nullptr);
  EXPECT_EQ(block.Allocate(0, 0, nullptr, 0), -100);
  EXPECT_EQ(block.Free(), -104);
  ASSERT_EQ(block.Allocate(10, 1, __FILE__, __LINE__), 0);
  EXPECT_EQ(block.Allocate(10, 1, nullptr, 0), -100);  // already holds memory
  EXPECT_EQ(block.GetSize(), 10u);
  auto* data = static_cast<unsigned char*>(block.Lock());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(data[i], 0) << i;
  // The lock taken above is still held, so the storage may not go away under data.
  EXPECT_EQ(block.Free(), -102);
  // Unlock answers 1 when the block is unlocked afterwards and 0 while an outer lock remains.
  EXPECT_EQ(block.Unlock(), 1);
  EXPECT_EQ(block.Free(), 0);
  EXPECT_EQ(block.GetSize(), 0u);
}

TEST(CSMemBlock, AllocateFailsWithoutStorage) {
  FaultReset reset;
  CSMemBlock block;
  basekit_internal::FailStorageRequests(1);
  EXPECT_EQ(block.Allocate(10, 0, nullptr, 0), -100);
  EXPECT_EQ(block.GetSize(), 0u);
}

TEST(CSMemBlock, NestedLocksUnlockCounts) {
  CSMemBlock block;
  ASSERT_EQ(block.Allocate(8, 0, nullptr, 0), 0);
  void* first = block.Lock();
  EXPECT_EQ(block.Lock(), first);
  EXPECT_EQ(block.Unlock(), 0);
  EXPECT_EQ(block.Unlock(), 1);
  EXPECT_EQ(block.Unlock(), 1);  // unlocking an unlocked block stays unlocked
}

TEST(CSMemBlock, ReAllocateKeepsBytesAndZeroFillsGrowth) {
  FaultReset reset;
  CSMemBlock block;
  EXPECT_EQ(block.ReAllocate(4, 1), 0);  // a block without storage gets storage
  auto* data = static_cast<unsigned char*>(block.Lock());
  std::memcpy(data, "\x01\x02\x03\x04", 4);
  // Resizing could move the storage and leave data dangling, so a locked block refuses it.
  EXPECT_EQ(block.ReAllocate(8, 1), -102);
  block.Unlock();
  EXPECT_EQ(block.ReAllocate(0, 1), -100);
  ASSERT_EQ(block.ReAllocate(4096, 1), 0);
  // The address is fetched anew, since growing from 4 to 4096 bytes may have moved the storage.
  data = static_cast<unsigned char*>(block.Lock());
  EXPECT_EQ(std::memcmp(data, "\x01\x02\x03\x04", 4), 0);
  // The second argument 1 asks for zeroed memory; in a resize it applies to the added bytes 4 to
  // 4095, while the first four keep their content.
  for (int i = 4; i < 4096; ++i) ASSERT_EQ(data[i], 0) << i;
  block.Unlock();
  basekit_internal::FailStorageRequests(1);
  EXPECT_EQ(block.ReAllocate(1 << 20, 1), -100);
  EXPECT_EQ(block.GetSize(), 4096u);  // the old storage stays
  data = static_cast<unsigned char*>(block.Lock());
  EXPECT_EQ(data[0], 1);
  block.Unlock();
}

TEST(CSMemBlock, SetFillsWholeBlock) {
  CSMemBlock empty;
  empty.Set(7);  // nothing to fill
  CSMemBlock block;
  ASSERT_EQ(block.Allocate(5, 0, nullptr, 0), 0);
  block.Set(0x5A);
  auto* data = static_cast<unsigned char*>(block.Lock());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(data[i], 0x5A);
  block.Unlock();
}

TEST(CSMemBlock, LockInChunksPlacesOneAndTwoShareTheStart) {
  CSMemBlock block;
  ASSERT_EQ(block.Allocate(100, 0, nullptr, 0), 0);
  void *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr, *p5 = nullptr;
  // Pointers and lengths alternate. From the third chunk on, the offset is the sum of the lengths
  // up to two places before it: 10 for p3, 10 + 20 for p4, 10 + 20 + 30 for p5.
  auto* start = static_cast<char*>(block.LockInChunks(&p1, 10u, &p2, 20u, &p3, 30u, &p4, 5u, &p5, 0u));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(p1, start);
  EXPECT_EQ(p2, start);
  EXPECT_EQ(p3, start + 10);
  EXPECT_EQ(p4, start + 10 + 20);
  EXPECT_EQ(p5, start + 10 + 20 + 30);
  // All chunks share a single lock, so one Unlock releases them together.
  EXPECT_EQ(block.Unlock(), 1);

  CSMemBlock empty;
  // Each pointer starts non-null, holding its own address, so the nulls below must come from the
  // failed call.
  void* q1 = &q1;
  void* q2 = &q2;
  EXPECT_EQ(empty.LockInChunks(&q1, 4u, &q2, 0u), nullptr);
  EXPECT_EQ(q1, nullptr);
  EXPECT_EQ(q2, nullptr);
}

}  // namespace
