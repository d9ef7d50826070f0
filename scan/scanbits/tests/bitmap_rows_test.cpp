// Rows fed top first land bottom-up after the header; the size rules and the
// calls' answers at each state of the bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/testing/test_root.h"
#include "scan/scanbits/scanbits.h"

namespace {

// Drives the library through its exported calls, in the order start, feed, end, get, delete.
// Block() fetches the result, which stays null until each row was fed and the end call succeeded.
// SectionMappingCount() watches from outside whether a released block is also unmapped. TearDown
// deletes what a test leaves, since the library holds one bitmap and a test stopped by a failed
// ASSERT would hand its own to the next.
class ScanBitsTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override { bDeleteColorScanBitmap(); }
};

const std::uint8_t* Block() { return static_cast<const std::uint8_t*>(hGetColorScanBitmap()); }

// Mappings of this process backed by sections below the root.
int SectionMappingCount() {
  // The kernel lists one mapping per line. The shared state is a section too, so callers compare
  // two counts and expect no fixed number.
  std::ifstream maps("/proc/self/maps");
  int lines = 0;
  for (std::string line; std::getline(maps, line);)
    if (line.find("/kernel/objects/section/") != std::string::npos) ++lines;
  return lines;
}

TEST_F(ScanBitsTest, HeaderFieldsAndStrideFollowTheSize) {
  struct Case {
    const char* what;
    WORD width, height, dpi;
    std::uint32_t stride, per_metre;
  };
  // Stride is width x 3 rounded up to a multiple of 4: width 2 gives 6, then 8. The resolution is
  // dpi x 39.37 cut to an integer, so 150 gives 5905.5 and is stored as 5905.
  const Case cases[] = {
      {"one pixel wide rounds 3 bytes up to 4", 1, 1, 300, 4, 11811},
      {"150 dpi", 2, 1, 150, 8, 5905},
      {"a multiple of 4 already", 4, 3, 600, 12, 23622},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(bStartColorScanBitmap(c.width, c.height, 0, c.dpi));
    // The feed call copies a whole stride, so the source row must include the padding; width x 3
    // bytes would be read past their end.
    std::vector<std::uint8_t> row(c.stride, 0x55);
    for (WORD i = 0; i < c.height; ++i) ASSERT_TRUE(bFeedColorScanBitmap(row.data()));
    ASSERT_TRUE(bEndColorScanBitmap());
    const std::uint8_t* b = Block();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(lumaro::LoadLE32(b + 0), 40u);
    EXPECT_EQ(lumaro::LoadLE32(b + 4), c.width);
    EXPECT_EQ(lumaro::LoadLE32(b + 8), c.height);
    EXPECT_EQ(lumaro::LoadLE16(b + 12), 1);
    EXPECT_EQ(lumaro::LoadLE16(b + 14), 24);
    EXPECT_EQ(lumaro::LoadLE32(b + 16), 0u);
    // The image size leaves out the 40 header bytes: 12 x 3 = 36 in the last case.
    EXPECT_EQ(lumaro::LoadLE32(b + 20), c.stride * c.height);
    EXPECT_EQ(lumaro::LoadLE32(b + 24), c.per_metre);
    EXPECT_EQ(lumaro::LoadLE32(b + 28), c.per_metre);
    EXPECT_EQ(lumaro::LoadLE32(b + 32), 0u);
    EXPECT_EQ(lumaro::LoadLE32(b + 36), 0u);
    EXPECT_TRUE(bDeleteColorScanBitmap());
  }
}

TEST_F(ScanBitsTest, RowsFedTopFirstAreStoredBottomUp) {
  ASSERT_TRUE(bStartColorScanBitmap(3, 2, 0, 300));  // stride 12
  std::vector<std::uint8_t> a(12, 0xAA), b(12, 0xBB);
  ASSERT_TRUE(bFeedColorScanBitmap(a.data()));
  EXPECT_FALSE(bEndColorScanBitmap()) << "one of two rows";
  EXPECT_EQ(Block(), nullptr) << "not finished";
  ASSERT_TRUE(bFeedColorScanBitmap(b.data()));
  // The write offset went 52, 40 and now stands at 28, inside the header, so the refusal has to
  // come before any copy.
  EXPECT_FALSE(bFeedColorScanBitmap(a.data())) << "a third row of two";
  ASSERT_TRUE(bEndColorScanBitmap());
  const std::uint8_t* block = Block();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block + 40, b.data(), 12), 0) << "B at 40";
  EXPECT_EQ(std::memcmp(block + 52, a.data(), 12), 0) << "A at 40 + stride";
}

TEST_F(ScanBitsTest, SizesThatCannotBeMadeAreRefused) {
  struct Case {
    const char* what;
    WORD width, height;
  };
  // In the last case the stride is 196608, and 65535 of those exceed 32 bits; a 32-bit product
  // would wrap to 4294770688 and pass the limit.
  const Case cases[] = {
      {"width 0", 0, 10},
      {"height 0", 10, 0},
      {"65535 x 65535: 12.9 GB, beyond the header's 32-bit size", 65535, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(bStartColorScanBitmap(c.width, c.height, 0, 300));
    // The literal has only four bytes, which is enough because the call returns before reading the
    // row.
    EXPECT_FALSE(bFeedColorScanBitmap("row")) << "no bitmap was made";
    EXPECT_FALSE(bDeleteColorScanBitmap());
  }
}

TEST_F(ScanBitsTest, DeleteAnswersWhetherThereWasABitmap) {
  ASSERT_TRUE(bStartColorScanBitmap(2, 2, 0, 300));
  EXPECT_TRUE(bDeleteColorScanBitmap());
  EXPECT_FALSE(bDeleteColorScanBitmap());
  EXPECT_EQ(Block(), nullptr);
  EXPECT_FALSE(bEndColorScanBitmap());
}

// Starting over a bitmap used to lose the first block's mapping for the
// life of the process.
TEST_F(ScanBitsTest, ASecondStartReleasesTheFirstBitmap) {
  ASSERT_TRUE(bStartColorScanBitmap(8, 8, 0, 300));
  int after_first = SectionMappingCount();
  ASSERT_TRUE(bStartColorScanBitmap(8, 8, 0, 300));
  // Both blocks have the same size, so an equal count means that one mapping replaced the other.
  EXPECT_EQ(SectionMappingCount(), after_first);
  ASSERT_TRUE(bDeleteColorScanBitmap());
  EXPECT_LT(SectionMappingCount(), after_first);
}

}  // namespace
