// A process that did not start the bitmap cannot reach its rows: the block's
// address is valid only in the process that started it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "scan/scanbits/scanbits.h"

namespace {

class ScanBitsOwnerTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { bDeleteColorScanBitmap(); }
};

TEST_F(ScanBitsOwnerTest, AnotherProcessIsRefusedAndTouchesNothing) {
  ASSERT_TRUE(bStartColorScanBitmap(2, 2, 0, 300));  // stride 8
  std::vector<std::uint8_t> a(8, 0xA1), b(8, 0xB2);
  ASSERT_TRUE(bFeedColorScanBitmap(a.data()));

  lumaro::test::ChildProcess peer(SCANBITS_PEER, {});
  auto result = peer.Wait(60000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->out, "feed 0\nend 0\nget 0\ndelete 0\n");

  // The peer's feed went nowhere: the second row is still ours to feed.
  ASSERT_TRUE(bFeedColorScanBitmap(b.data()));
  ASSERT_TRUE(bEndColorScanBitmap());
  auto* block = static_cast<const std::uint8_t*>(hGetColorScanBitmap());
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block + 40, b.data(), 8), 0);
  EXPECT_EQ(std::memcmp(block + 48, a.data(), 8), 0);
}

}  // namespace
