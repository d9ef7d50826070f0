// The page recorder: open and close, geometry, budgets, the object index and
// failures that stay with the page.
#include <gtest/gtest.h>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/band_recorder.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/tests/test_host.h"

namespace bandmill::test {
namespace {

// A null handle turns the call into a size query answered with 54, even with no page. With a
// handle, a missing page or host context gives -2, and closing a handle whose open failed this way
// gives -2 as well.
TEST(PageRecorder, SizeQueryAndArgumentChecks) {
  TestHost host;
  PAGESTUFFtag page = MakePage(100, 1, 10, 10);
  EXPECT_EQ(RBOpenPage(nullptr, nullptr, 3, 0, nullptr, nullptr, 0), 54);
  RBPAGEHANDLE handle{};
  EXPECT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), nullptr, 500000), -2);
  EXPECT_EQ(RBOpenPage(&handle, nullptr, 0, 0, &host.callbacks(), host.context(), 500000), -2);
  EXPECT_EQ(RBClosePage(&handle, host.context()), -2);
}

TEST(PageRecorder, GeometryAndRendererIds) {
  struct Case {
    std::uint16_t height;
    std::uint32_t renderer;
    std::int16_t expected;
  };
  // The page has two bands of 100 rows and a last one of 40, so its extent must be 2 * 100 + 40 =
  // 240 and 241 is refused with -2. Renderer 0xFFFF0001 opens while 1 does not, so the whole
  // 32-bit id counts, not just its low word.
  const Case cases[] = {{240, 0, 0},      {241, 0, -2},     {240, 14, 0},     {240, 16, -3},
                        {240, 17, -3},    {240, 18, 0},     {240, 4, 0},      {240, 10, 0},
                        {240, 15, 0},     {240, 1, -3},     {240, 13, -3},    {240, 0xFFFF0001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << " renderer " << c.renderer);
    TestHost host;
    PAGESTUFFtag page = MakePage(640, 3, 100, 40);
    page.pageExtentY = c.height;
    RBPAGEHANDLE handle{};
    EXPECT_EQ(RBOpenPage(&handle, &page, c.renderer, 0, &host.callbacks(), host.context(), 500000), c.expected);
    // Close repeats the code of the open, also when the open failed, and must leave no host block
    // behind.
    EXPECT_EQ(RBClosePage(&handle, host.context()), c.expected);
    EXPECT_TRUE(host.spool.empty());
    EXPECT_EQ(host.liveBlocks(), 0);
  }
}

TEST(PageRecorder, ChunkBudgetFromMemoryBudget) {
  // The expected value fits (budget - 135262) / (bands + 1): 364738 / 9 = 40526.
  EXPECT_EQ(ChunkBudget(500000, 8), 40526);
  // Below 135262 the unsigned subtraction wraps to the largest budget.
  EXPECT_EQ(ChunkBudget(100000, 8), 64974);
  // 396 / 4 is 99, yet 100 is expected: the odd quotient comes out as the next even number.
  EXPECT_EQ(ChunkBudget(135262 + 99 * 4, 3), 100);
  EXPECT_EQ(ChunkBudget(0xFFFFFFFF, 1), 64974);
}

TEST(PageRecorder, EmptyPageWritesNothing) {
  TestHost host;
  PAGESTUFFtag page = MakePage(640, 3, 100, 40);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 500000), 0);
  EXPECT_EQ(RBClosePage(&handle, host.context()), 0);
  EXPECT_TRUE(host.spool.empty());
  EXPECT_EQ(host.liveBlocks(), 0);
}

TEST(PageRecorder, The8191stObjectChainsASecondIndexBlock) {
  TestHost host;
  PAGESTUFFtag page = MakePage(640, 1, 10, 10);
  RBPAGEHANDLE handle{};
  ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 500000), 0);
  RBPage* p = handle.page;
  // Objects written in descending id order, so that sorting shows.
  std::uint8_t object[12] = {};
  for (int i = 0; i < 8191; ++i) {
    // The object is a header only: id at byte 0, kind at 4 and total length, 12, at 8, with no
    // payload.
    lumaro::StoreLE32(object, 100000 - i);
    lumaro::StoreLE16(object + 4, kBrushKind);
    lumaro::StoreLE32(object + 8, 12);
    ASSERT_EQ(p->PageWrite(true, object, sizeof object), 1);
  }
  ASSERT_EQ(RBClosePage(&handle, host.context()), 0);
  // The first block went out when the 8191st object came, and the top block,
  // the last write, names it.
  const std::uint32_t first = host.writePositions[8190];
  // The first 8190 objects are writes 0 to 8189, so write 8190 is the index block: 6 bytes of link
  // and count plus 8190 entries of 8 bytes make 65526.
  EXPECT_EQ(host.writeLengths[8190], 65526);
  const std::uint8_t* top = host.spool.data() + host.lastWritePosition;
  EXPECT_EQ(lumaro::LoadLE32(top), first);
  EXPECT_EQ(lumaro::LoadLE16(top + 4), 1);
  EXPECT_EQ(lumaro::LoadLE16(host.spool.data() + first + 4), 8190);
  SpoolDecoder decoded(host.spool, host.lastWritePosition);
  EXPECT_TRUE(decoded.ok());
  EXPECT_EQ(decoded.indexBlocks(), 2);
  EXPECT_EQ(decoded.objects().size(), 8191u);
}

TEST(PageRecorder, FailuresStickAndOnlyTheIndexFollows) {
  struct Case {
    const char* name;
    int writes;
    int allocs;
    std::int16_t expected;
  };
  // Allocation 0 is the band table, 1 the glyph set's own state does not use
  // the host; later ones are the streams and the index.
  const Case cases[] = {{"spool write", 1, -1, -7}, {"stream memory", -1, 2, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host;
    PAGESTUFFtag page = MakePage(640, 3, 100, 40);
    RBPAGEHANDLE handle{};
    // This budget gives three bands 400 / 4 = 100 bytes per chunk, so 30 rectangles in each band
    // overrun their chunks and reach the host during recording, where the failure is meant to
    // strike.
    ASSERT_EQ(RBOpenPage(&handle, &page, 0, 0, &host.callbacks(), host.context(), 135262 + 4 * 100), 0);
    // A countdown of -1 is off. Both are set after the open, which therefore succeeds.
    host.writesUntilFailure = c.writes;
    host.allocsUntilFailure = c.allocs;
    for (std::uint16_t b = 0; b < 3; ++b) {
      RBBandOutput* out = handle.page->band(b);
      for (int i = 0; out != nullptr && i < 30; ++i) out->FillRect(b * 100 + i, 0, b * 100 + i + 1, 50);
    }
    const std::size_t writesBefore = host.writeLengths.size();
    // The host works again before the close, so an error returned now can only be the one kept
    // from recording.
    host.writesUntilFailure = -1;
    host.allocsUntilFailure = -1;
    EXPECT_EQ(RBClosePage(&handle, host.context()), c.expected);
    // After the failure the close adds nothing but the final index block.
    ASSERT_LE(host.writeLengths.size(), writesBefore + 1);
    // The index block goes out at its full length of 65526 bytes, however few entries it holds.
    if (host.writeLengths.size() == writesBefore + 1) {
      EXPECT_EQ(host.writeLengths.back(), 65526);
    }
    EXPECT_EQ(host.liveBlocks(), 0);
  }
}

TEST(PageRecorder, PageDescriptorStoredForm) {
  PAGESTUFFtag p = MakePage(4960, 8, 877, 877);
  p.ditherOriginX = 0x0102;
  p.patternScaleX = 4;
  p.matrixWidth = 8;
  p.landscape = 1;
  p.nearestColour = 1;
  p.listKind = 2;
  static const std::uint8_t matrix[1] = {};
  // A pointer means nothing in a stored page. It is set here to show that it leaves no trace in
  // the golden bytes and reads back as null.
  p.thresholdMatrix[1] = matrix;
  std::uint8_t bytes[50];
  PageStuffToBytes(p, bytes);
  // Numbers are little-endian: 0x60, 0x13 is the width 4960 and 0x68, 0x1b the height 8 * 877 =
  // 7016.
  const std::uint8_t golden[50] = {0x2c, 0x01, 0x2c, 0x01, 0x60, 0x13, 0x68, 0x1b, 0x02, 0x01, 0, 0, 4, 1, 1, 1,
                                   8,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0,
                                   0x60, 0x13, 0x68, 0x1b, 8,    0,    0x6d, 0x03, 0x6d, 0x03, 100, 0, 1, 1, 2, 0,
                                   0,    0};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 50), std::vector<std::uint8_t>(golden, golden + 50));
  const PAGESTUFFtag back = PageStuffFromBytes(bytes);
  EXPECT_EQ(back.thresholdMatrix[1], nullptr);
  EXPECT_EQ(back.pageExtentY, p.pageExtentY);
  EXPECT_EQ(back.listKind, 2u);
}

}  // namespace
}  // namespace bandmill::test
