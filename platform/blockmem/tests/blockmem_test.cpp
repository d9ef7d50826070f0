/*
 * Exercises the shared block functions from this process and from helper child processes that open
 * the same areas by name. Handles travel between processes as decimal text, on a child's command
 * line or in a marker file, while the block contents travel through the areas themselves. Most
 * cases open an area, allocate, lock, resize or free blocks, then end each use they began, because
 * a use left open would keep the area alive. The last case reads an area's mapped bytes directly
 * and pins its layout.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/base/byte_order.h"
#include "platform/blockmem/blockmem.h"
#include "platform/windows.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace {

using lumaro::test::ChildProcess;

class BlockMemTest : public lumaro::test::RootedTest {
 protected:
  // Runs a helper to its end and answers what it printed. The exit code is not compared, so a
  // helper that returns early, such as 4 for a refused resize, shows up as output lacking the
  // expected text.
  std::string Child(const std::vector<std::string>& args) {
    ChildProcess child(BLOCKMEM_TEST_CHILD, args);
    auto r = child.Wait(20000);
    if (!r || !r->exited) return "<failed>";
    return r->out;
  }
  // Waits for the child's marker and answers the block handle written there.
  DWORD HandleFrom(const std::string& marker) {
    // Up to 4000 tries 5 ms apart, about 20 seconds. The child writes a temporary file and renames
    // it into place, so a marker that can be opened already holds the whole number; until then the
    // read fails and the loop goes on.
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
  // Neither 0 nor 1, so the check below proves that the call wrote the value.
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
  // Lock again instead of using the earlier pointer: the block was unlocked while the child grew
  // it, so it may have moved.
  p = static_cast<char*>(memLockBlock(area, block));
  ASSERT_TRUE(p);
  EXPECT_STREQ(p, "shared bytes");
  EXPECT_STREQ(p + 4000, "tail");
  // The child's text and its terminator end at offset 4004, so the last byte still shows the zero
  // fill of the growth.
  EXPECT_EQ(p[4999], 0);
  EXPECT_EQ(lumaro::BlockSize(area, block), 5000u);
  memUnlockBlock(area, block);
  memReleaseSharedArea(area);
}

TEST_F(BlockMemTest, FreedForeignAndZeroHandlesLockToNull) {
  DWORD area = memCreateSharedArea(0x10000, "QXLABPCLIENTLIST", 0xC10002, nullptr);
  DWORD other = memCreateSharedArea(0x10000, "FAXLOGMEMORYTHING", 0xC10002, nullptr);
  ASSERT_TRUE(area && other && area != other);
  // Opening a name again answers the same handle but counts as a second use, hence the two
  // releases of this area at the end.
  EXPECT_EQ(memCreateSharedArea(0x10000, "QXLABPCLIENTLIST", 0xC10002, nullptr), area);
  DWORD block = memAllocBlock(area, 16);
  DWORD foreign = memAllocBlock(other, 16);
  EXPECT_FALSE(memLockBlock(area, 0));
  EXPECT_FALSE(memLockBlock(area, foreign));
  EXPECT_FALSE(memLockBlock(other, block));
  memFreeBlock(area, block);
  EXPECT_FALSE(memLockBlock(area, block));
  DWORD reused = memAllocBlock(area, 16);
  EXPECT_NE(reused, block);
  EXPECT_FALSE(memLockBlock(area, block));
  EXPECT_TRUE(memLockBlock(area, reused));
  // A number that neither open area has, paired with a block that is live, so the area handle
  // alone must cause the refusal.
  EXPECT_FALSE(memLockBlock(area + 100, reused));
  EXPECT_EQ(memAllocBlock(area, 65536), 0u);
  EXPECT_FALSE(memReAllocBlock(area, reused, 70000));
  memReleaseSharedArea(area);
  memReleaseSharedArea(area);
  memReleaseSharedArea(other);
}

// The two areas the suite opens first once shared one tag, so that a handle
// of one locked a live block of the other.
TEST_F(BlockMemTest, HandlesOfTheSharedObjectAndDeviceAreasNeverLockInTheOther) {
  DWORD objects = memCreateSharedArea(0x10000, "QXLMVATRA", 0xC10002, nullptr);
  DWORD devices = memCreateSharedArea(0x20000, "devgate", 0xC10002, nullptr);
  ASSERT_TRUE(objects && devices);
  std::vector<DWORD> held;
  for (int i = 0; i < 64; ++i) held.push_back(memAllocBlock(objects, 8));
  // Every generation of the device area's slots comes round against them.
  for (int i = 0; i < 600; ++i) {
    DWORD block = memAllocBlock(devices, 8);
    ASSERT_TRUE(block);
    for (DWORD h : held) ASSERT_FALSE(memLockBlock(devices, h)) << "cycle " << i;
    ASSERT_FALSE(memLockBlock(objects, block)) << "cycle " << i;
    memFreeBlock(devices, block);
  }
  memReleaseSharedArea(objects);
  memReleaseSharedArea(devices);
}

TEST_F(BlockMemTest, AreasOpenedFirstInDifferentProcessesGetDifferentTags) {
  std::string marker = root_.path() + "/handle";
  ChildProcess holder(BLOCKMEM_TEST_CHILD, {"alloc", "devgate", "device", marker});
  // Waiting here ensures that the child's area exists before this process opens its first one. The
  // child then sleeps, keeping its tag taken.
  DWORD device_block = HandleFrom(marker);
  ASSERT_TRUE(device_block);
  DWORD objects = memCreateSharedArea(0x10000, "QXLMVATRA", 0xC10002, nullptr);
  DWORD object_block = memAllocBlock(objects, 8);
  ASSERT_TRUE(object_block);
  // The top 8 bits of a handle are its area's tag. This process never opens the child's area, so
  // the tags must be kept apart across processes, not just within one.
  EXPECT_NE(object_block >> 24, device_block >> 24);
  EXPECT_FALSE(memLockBlock(objects, device_block));
  memReleaseSharedArea(objects);
}

// A slot used over and over once handed a freed handle its own slot's new
// block after 255 cycles.
TEST_F(BlockMemTest, AFreedHandleStaysDeadWhileItsAreaIsUsedOnAndOn) {
  DWORD area = memCreateSharedArea(0x1000, "QXLMCAS", 0x10002, nullptr);
  ASSERT_TRUE(area);
  // Stays allocated through all the cycles and must still lock afterwards, so reusing the other
  // slots may not disturb a live one.
  DWORD kept = memAllocBlock(area, 8);
  DWORD freed = memAllocBlock(area, 8);
  memFreeBlock(area, freed);
  for (int i = 0; i < 2000; ++i) {
    DWORD block = memAllocBlock(area, 8);
    ASSERT_TRUE(block);
    ASSERT_FALSE(memLockBlock(area, freed)) << "cycle " << i;
    memFreeBlock(area, block);
  }
  EXPECT_TRUE(memLockBlock(area, kept));
  memUnlockBlock(area, kept);
  memReleaseSharedArea(area);
}

TEST_F(BlockMemTest, AFullAreaAnswersZeroAndRoomComesBackWhenFreed) {
  DWORD area = memCreateSharedArea(0x10000, "devgate", 0xC10002, nullptr);
  std::vector<DWORD> blocks;
  for (DWORD b; (b = memAllocBlock(area, 4000)) != 0;) blocks.push_back(b);
  // A 4000-byte block takes a chunk of 4008 with its header, and 65,536 / 4008 gives 16 whole
  // chunks; the bounds allow one either way.
  EXPECT_GE(blocks.size(), 15u);
  EXPECT_LE(blocks.size(), 17u);
  EXPECT_EQ(std::set<DWORD>(blocks.begin(), blocks.end()).size(), blocks.size());
  // A locked block that cannot grow in place stays as it was.
  void* locked = memLockBlock(area, blocks[0]);
  EXPECT_FALSE(memReAllocBlock(area, blocks[0], 9000));
  EXPECT_EQ(memLockBlock(area, blocks[0]), locked);
  // Locks are counted: the block was locked twice, so it takes two unlocks before it is free to
  // move.
  memUnlockBlock(area, blocks[0]);
  memUnlockBlock(area, blocks[0]);
  // Both neighbours are needed: 9000 bytes take a 9008-byte chunk, two chunks give 8016 and three
  // give 12,024.
  memFreeBlock(area, blocks[1]);
  memFreeBlock(area, blocks[2]);
  EXPECT_EQ(memReAllocBlock(area, blocks[0], 9000), blocks[0]);  // grows into its freed neighbours
  // The growth leaves 12,024 - 9008 = 3016 bytes, too few for another 4008-byte chunk.
  EXPECT_EQ(memAllocBlock(area, 4000), 0u);
  memReleaseSharedArea(area);
}

// A resized block answers its own handle, the one its holders go on using,
// whether it grew where it lies, moved or shrank; it once answered 1.
TEST_F(BlockMemTest, AResizedBlockAnswersItsOwnHandle) {
  DWORD area = memCreateSharedArea(0x10000, "QXLABPCLIENTLIST", 0xC10002, nullptr);
  DWORD block = memAllocBlock(area, 64);
  DWORD after = memAllocBlock(area, 64);  // in the way: growing moves the block
  ASSERT_TRUE(block && after);
  std::strcpy(static_cast<char*>(memLockBlock(area, block)), "kept");
  memUnlockBlock(area, block);
  // The order matters, as each case starts from the size the one before left: shrinking to 10
  // makes the room in which 20 then fits. The text takes 5 bytes with its terminator, so it
  // survives every size.
  struct Case {
    const char* what;
    DWORD size;
  } cases[] = {{"moved to grow", 3000}, {"shrunk", 10}, {"grown in place", 20}, {"the same size", 20}};
  for (const Case& c : cases) {
    EXPECT_EQ(memReAllocBlock(area, block, c.size), block) << c.what;
    EXPECT_EQ(lumaro::BlockSize(area, block), c.size) << c.what;
    EXPECT_STREQ(static_cast<char*>(memLockBlock(area, block)), "kept") << c.what;
    memUnlockBlock(area, block);
  }
  memReleaseSharedArea(area);
}

TEST_F(BlockMemTest, TheLastReleaseDiscardsTheArea) {
  DWORD created = 0;
  DWORD area = memCreateSharedArea(0x10000, "QXLMCAS", 0x10002, &created);
  EXPECT_EQ(memCreateSharedArea(0x10000, "QXLMCAS", 0x10002, &created), area);
  EXPECT_EQ(created, 0u);
  DWORD block = memAllocBlock(area, 8);
  memReleaseSharedArea(area);
  EXPECT_TRUE(memLockBlock(area, block));  // still used once
  memUnlockBlock(area, block);
  memReleaseSharedArea(area);
  EXPECT_FALSE(memLockBlock(area, block));
  DWORD again = memCreateSharedArea(0x10000, "QXLMCAS", 0x10002, &created);
  EXPECT_EQ(created, 1u);
  EXPECT_FALSE(memLockBlock(again, block));
  memReleaseSharedArea(again);
}

TEST_F(BlockMemTest, AnAreaStartsFreshAfterEveryProcessUsingItWasKilled) {
  std::string marker = root_.path() + "/handle";
  DWORD block;
  {
    // The holder never releases the area, so its use ends only by its death. This process must not
    // open the area before then, or its own use would keep the old contents alive.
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

namespace {

TEST_F(BlockMemTest, AreaLayoutGoldenBytes) {
  DWORD area = memCreateSharedArea(0x10000, "QXLMVATRA", 0xC10002, nullptr);
  DWORD block = memAllocBlock(area, 5);
  ASSERT_TRUE(block);
  HANDLE section = OpenFileMapping(FILE_MAP_READ, FALSE, "blockmem:QXLMVATRA");
  ASSERT_TRUE(section);
  // A length of 0 maps the whole section, header, slot table and heap alike.
  auto* b = static_cast<const std::uint8_t*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0));
  ASSERT_TRUE(b);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 4), "BMEM");
  EXPECT_EQ(lumaro::LoadLE32(b + 4), 2u);        // version
  EXPECT_EQ(lumaro::LoadLE32(b + 8), 2048u);     // slots: 64 KB / 32
  EXPECT_EQ(lumaro::LoadLE32(b + 12), 64u);      // slot table after the header
  EXPECT_EQ(lumaro::LoadLE32(b + 16), 64u + 2048u * 12u);  // heap after the table
  std::uint32_t tag = lumaro::LoadLE32(b + 24);
  EXPECT_EQ(tag, 1u);                             // the first area of the root
  EXPECT_EQ(lumaro::LoadLE32(b + 28), 1u);        // the next slot to try
  // A handle is the tag in bits 24 to 31, the slot's generation in bits 12 to 23 and the slot
  // number plus 1 below. With tag 1, generation 1 and slot 0 that is 0x01001001; the plus 1 keeps
  // a valid handle from being 0.
  std::uint32_t generation = (block >> 12) & 0xFFF;
  EXPECT_NE(generation, 0u);
  EXPECT_EQ(block, (tag << 24) | (generation << 12) | 1u);  // slot 0
  const std::uint8_t* slot = b + 64;
  std::uint32_t chunk = lumaro::LoadLE32(slot);
  EXPECT_EQ(chunk, lumaro::LoadLE32(b + 16));     // the first chunk of the heap
  EXPECT_EQ(lumaro::LoadLE32(slot + 4), 5u);      // block size
  EXPECT_EQ(lumaro::LoadLE16(slot + 8), generation);
  EXPECT_EQ(lumaro::LoadLE16(slot + 10), 0u);     // not locked
  EXPECT_EQ(lumaro::LoadLE32(b + chunk), 16u);    // chunk: 8-byte header, 5 bytes rounded to 8
  EXPECT_EQ(lumaro::LoadLE32(b + chunk + 4), 1u); // slot + 1
  // The next chunk begins 16 bytes on, and its owner field lies 4 bytes into it, hence 20; an
  // owner of 0 marks a free chunk, which is why owners are stored as slot + 1.
  EXPECT_EQ(lumaro::LoadLE32(b + chunk + 20), 0u);  // the rest: one free chunk
  UnmapViewOfFile(b);
  CloseHandle(section);
  memReleaseSharedArea(area);
}

}  // namespace
