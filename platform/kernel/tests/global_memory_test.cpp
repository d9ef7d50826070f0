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
  EXPECT_FALSE(GlobalUnlock(h));

  EXPECT_EQ(GlobalReAlloc(h, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 5000u);
  p = static_cast<char*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "abcdefghij", 10), 0);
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
  EXPECT_FALSE(CloseHandle(GlobalAlloc(GHND, 1)));
}

}  // namespace
