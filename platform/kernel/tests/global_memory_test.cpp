/*
 * Checks global and local memory blocks, whose handle stays the same while the bytes behind it may
 * move. A pointer from a lock therefore holds only until the block is allowed to move, and the
 * tests count locks and unlocks to decide when that is.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/windows.h"

namespace {

TEST(GlobalMemoryTest, MovableBlockKeepsItsHandleAndBytesWhenGrown) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 10);
  ASSERT_TRUE(h);
  EXPECT_EQ(GlobalSize(h), 10u);
  auto* p = static_cast<char*>(GlobalLock(h));
  ASSERT_TRUE(p);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0);
  std::memcpy(p, "abcdefghij", 10);
  // FALSE is the good answer here: it says that no lock is left.
  EXPECT_FALSE(GlobalUnlock(h));

  EXPECT_EQ(GlobalReAlloc(h, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 5000u);
  // The block may have moved while growing, so the pointer is fetched again.
  p = static_cast<char*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abcdefghij", 10), 0);
  // The zero-fill flag covers the added bytes, from 10 up to 4999.
  EXPECT_EQ(p[4999], 0);
  EXPECT_TRUE(GlobalLock(h));
  EXPECT_TRUE(GlobalUnlock(h));  // locked twice: still locked once
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GlobalReAlloc(h, 3, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), 3u);

  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFree(h), h);  // a freed handle is answered back: failure
  // A memory block's handle is not one that CloseHandle accepts.
  EXPECT_FALSE(CloseHandle(GlobalAlloc(GHND, 1)));
}

// Without GMEM_MOVEABLE a locked or fixed block once moved to grow, leaving
// the caller's pointer dangling.
TEST(GlobalMemoryTest, WithoutMoveableALockedOrFixedBlockGrowsOnlyInPlace) {
  struct Case {
    const char* what;
    UINT alloc_flags;
    bool lock;
  };
  for (const Case& c : {Case{"locked movable block", GMEM_MOVEABLE, true}, Case{"fixed block", GMEM_FIXED, false}}) {
    HGLOBAL h = GlobalAlloc(c.alloc_flags, 16);
    ASSERT_TRUE(h) << c.what;
    auto* p = static_cast<char*>(GlobalLock(h));
    std::memcpy(p, "sixteen bytes...", 16);
    // The fixed block is tried without a lock, so its being fixed is the only reason it may not
    // move; the movable one keeps its lock.
    if (!c.lock) GlobalUnlock(h);
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY) << c.what;
    EXPECT_EQ(GlobalSize(h), 16u) << c.what;
    EXPECT_EQ(GlobalReAlloc(h, 8, 0), h) << c.what;  // shrinking stays where it is
    EXPECT_EQ(GlobalSize(h), 8u) << c.what;
    // The old address must come back after the shrink. This adds a lock, which the next unlock
    // takes off again.
    EXPECT_EQ(GlobalLock(h), p) << c.what;
    EXPECT_EQ(std::memcmp(p, "sixteen ", 8), 0) << c.what;
    GlobalUnlock(h);
    // Drops the first lock of the movable block, so that its count is zero before it is allowed to
    // move.
    if (c.lock) GlobalUnlock(h);
    // Allowed to move, it grows anywhere and keeps its bytes.
    EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE), h) << c.what;
    EXPECT_EQ(GlobalSize(h), 1u << 20) << c.what;
    EXPECT_EQ(std::memcmp(GlobalLock(h), "sixteen ", 8), 0) << c.what;
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), nullptr) << c.what;
  }
  // An unlocked movable block may move without the flag.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), h);
  EXPECT_EQ(GlobalSize(h), 1u << 20);
  GlobalFree(h);
}

}  // namespace

namespace {

TEST(GlobalMemoryTest, LocalBlocksAreZeroedLockedAndFreed) {
  HLOCAL h = LocalAlloc(LMEM_ZEROINIT, 1352);
  ASSERT_TRUE(h);
  EXPECT_EQ(LocalSize(h), 1352u);
  auto* p = static_cast<unsigned char*>(LocalLock(h));
  ASSERT_TRUE(p);
  for (int i = 0; i < 1352; ++i) ASSERT_EQ(p[i], 0);
  LocalUnlock(h);
  // Null means the block was freed; a failed free gives the handle back.
  EXPECT_EQ(LocalFree(h), nullptr);
  EXPECT_EQ(LocalFree(h), h) << "a block freed twice is not this process's";
}

}  // namespace
