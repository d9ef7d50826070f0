#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/blockmem/blockmem.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace {

using lumaro::test::ChildProcess;

class BlockMemTest : public lumaro::test::RootedTest {
 protected:
  std::string Child(const std::vector<std::string>& args) {
    ChildProcess child(BLOCKMEM_TEST_CHILD, args);
    auto r = child.Wait(20000);
    if (!r || !r->exited) return "<failed>";
    return r->out;
  }
  // Waits for the child's marker and answers the block handle written there.
  DWORD HandleFrom(const std::string& marker) {
    for (int i = 0; i < 4000; ++i) {
      std::ifstream in(marker);
      DWORD handle = 0;
      if (in >> handle) return handle;
      usleep(5000);
    }
    return 0;
  }
};

TEST_F(BlockMemTest, ABlockIsSharedAndGrownAcrossProcessesKeepingItsHandle) {
  DWORD created = 7;
  DWORD area = memCreateSharedArea(0x10000, "QXLMCAS", 0x10002, &created);
  ASSERT_TRUE(area);
  EXPECT_EQ(created, 1u);
  DWORD block = memAllocBlock(area, 100);
  ASSERT_TRUE(block);
  auto* p = static_cast<char*>(memLockBlock(area, block));
  ASSERT_TRUE(p);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0);  // new blocks are zero-filled
  std::strcpy(p, "shared bytes");
  memUnlockBlock(area, block);

  EXPECT_EQ(Child({"read", "QXLMCAS", std::to_string(block)}), "shared bytes\n");
  EXPECT_EQ(Child({"grow", "QXLMCAS", std::to_string(block), "5000", "tail"}), "ok\n");
  p = static_cast<char*>(memLockBlock(area, block));
  ASSERT_TRUE(p);
  EXPECT_STREQ(p, "shared bytes");
  EXPECT_STREQ(p + 4000, "tail");
  EXPECT_EQ(p[4999], 0);
  EXPECT_EQ(lumaro::BlockSize(area, block), 5000u);
  memUnlockBlock(area, block);
  memReleaseSharedArea(area);
}

TEST_F(BlockMemTest, FreedForeignAndZeroHandlesLockToNull) {
  DWORD area = memCreateSharedArea(0x10000, "QXLABPCLIENTLIST", 0xC10002, nullptr);
  DWORD other = memCreateSharedArea(0x10000, "FAXLOGMEMORYTHING", 0xC10002, nullptr);
  ASSERT_TRUE(area && other && area != other);
  EXPECT_EQ(memCreateSharedArea(0x10000, "QXLABPCLIENTLIST", 0xC10002, nullptr), area);
  DWORD block = memAllocBlock(area, 16);
  DWORD foreign = memAllocBlock(other, 16);
  EXPECT_FALSE(memLockBlock(area, 0));
  EXPECT_FALSE(memLockBlock(area, foreign));
  EXPECT_FALSE(memLockBlock(other, block));
  memFreeBlock(area, block);
  EXPECT_FALSE(memLockBlock(area, block));
  DWORD reused = memAllocBlock(area, 16);  // takes the same slot
  EXPECT_NE(reused, block);
  EXPECT_FALSE(memLockBlock(area, block));
  EXPECT_TRUE(memLockBlock(area, reused));
  EXPECT_FALSE(memLockBlock(area + 100, reused));
  EXPECT_EQ(memAllocBlock(area, 65536), 0u);
  EXPECT_FALSE(memReAllocBlock(area, reused, 70000));
  memReleaseSharedArea(area);
  memReleaseSharedArea(area);
  memReleaseSharedArea(other);
}

TEST_F(BlockMemTest, AFullAreaAnswersZeroAndRoomComesBackWhenFreed) {
  DWORD area = memCreateSharedArea(0x10000, "devgate", 0xC10002, nullptr);
  std::vector<DWORD> blocks;
  for (DWORD b; (b = memAllocBlock(area, 4000)) != 0;) blocks.push_back(b);
  EXPECT_GE(blocks.size(), 15u);
  EXPECT_LE(blocks.size(), 17u);
  EXPECT_EQ(std::set<DWORD>(blocks.begin(), blocks.end()).size(), blocks.size());
  // A locked block that cannot grow in place stays as it was.
  void* locked = memLockBlock(area, blocks[0]);
  EXPECT_FALSE(memReAllocBlock(area, blocks[0], 9000));
  EXPECT_EQ(memLockBlock(area, blocks[0]), locked);
  memUnlockBlock(area, blocks[0]);
  memUnlockBlock(area, blocks[0]);
  memFreeBlock(area, blocks[1]);
  memFreeBlock(area, blocks[2]);
  EXPECT_TRUE(memReAllocBlock(area, blocks[0], 9000));  // grows into its freed neighbours
  EXPECT_EQ(memAllocBlock(area, 4000), 0u);
  memReleaseSharedArea(area);
}

TEST_F(BlockMemTest, AnAreaStartsFreshAfterEveryProcessUsingItWasKilled) {
  std::string marker = root_.path() + "/handle";
  DWORD block;
  {
    ChildProcess holder(BLOCKMEM_TEST_CHILD, {"alloc", "QXLMSAPI", "left behind", marker});
    block = HandleFrom(marker);
    ASSERT_TRUE(block);
    EXPECT_EQ(Child({"read", "QXLMSAPI", std::to_string(block)}), "left behind\n");
    root_.KillProcesses();
  }
  DWORD created = 0;
  DWORD area = memCreateSharedArea(0x10000, "QXLMSAPI", 0xC10002, &created);
  EXPECT_EQ(created, 1u);
  EXPECT_FALSE(memLockBlock(area, block));
  memReleaseSharedArea(area);
}

}  // namespace
