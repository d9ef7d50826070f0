// The bitmap headers in front of the page, byte for byte, and the context's
// row sizes.
#include <gtest/gtest.h>

#include <vector>

#include "devsupport/pagetrim/crop_context.h"
#include "devsupport/pagetrim/page_headers.h"
#include "platform/base/byte_order.h"

namespace pagetrim {
namespace {

TEST(PageHeaders, GreyPageGoldenBytes) {
  std::vector<std::uint8_t> h(14 + 40 + 1024, 0xEE);
  ASSERT_TRUE(WritePageHeaders(h.data(), 8, 2592, 10, 300));
  const std::uint8_t expected[54] = {
      'B', 'M', 0x76, 0x69, 0x00, 0x00,  // file size 1078 + 25920 = 26998
      0, 0, 0, 0,                        // reserved
      0x36, 0x04, 0, 0,                  // bits at 1078
      40, 0, 0, 0,                       // information header size
      0x20, 0x0A, 0, 0,                  // width 2592
      10, 0, 0, 0,                       // height: the rows as written
      1, 0, 8, 0,                        // planes, bits per pixel
      0, 0, 0, 0,                        // no compression
      0x40, 0x65, 0, 0,                  // image size 25920
      0x23, 0x2E, 0, 0,                  // 11811 pixels per metre
      0x23, 0x2E, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(expected, expected + 54, h.begin()));
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(h[54 + 4 * i], i);
    ASSERT_EQ(h[54 + 4 * i + 2], i);
    ASSERT_EQ(h[54 + 4 * i + 3], 0);
  }
  DeclareTopDown(h.data(), 8);
  EXPECT_EQ(HeaderHeight(h.data()), -10);
  DeclareResult(h.data(), 8, 101, 7);
  EXPECT_EQ(HeaderWidth(h.data()), 101);
  EXPECT_EQ(HeaderHeight(h.data()), -7);
  EXPECT_EQ(lumaro::LoadLE32(&h[34]), 104u * 7);
  EXPECT_EQ(lumaro::LoadLE32(&h[2]), 1078u + 104 * 7);
}

TEST(PageHeaders, ColourTablesByDepth) {
  std::vector<std::uint8_t> h(14 + 40 + 1024, 0xEE);
  ASSERT_TRUE(WritePageHeaders(h.data(), 1, 2592, 4, 300));
  EXPECT_EQ(lumaro::LoadLE32(&h[10]), 62u);
  const std::uint8_t mono[8] = {255, 255, 255, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(mono, mono + 8, h.begin() + 54));
  EXPECT_EQ(lumaro::LoadLE32(&h[34]), 324u * 4);
  ASSERT_TRUE(WritePageHeaders(h.data(), 24, 2592, 4, 300));
  EXPECT_EQ(lumaro::LoadLE32(&h[10]), 54u);
  EXPECT_EQ(lumaro::LoadLE32(&h[2]), 54u + 7776 * 4);
}

// Depths without a table of their own keep the caller's headers; only the
// sizes follow the width, and the rows are declared top-down whatever sign
// the caller wrote.
TEST(PageHeaders, OtherDepthsKeepTheCallersHeaders) {
  std::vector<std::uint8_t> h(14 + 40 + 64, 0);
  lumaro::StoreLE32(&h[10], 118);  // the caller's 16-colour table
  lumaro::StoreLE32(&h[18], 1025);
  lumaro::StoreLE32(&h[22], static_cast<std::uint32_t>(-30));
  EXPECT_FALSE(WritePageHeaders(h.data(), 4, 2592, 30, 300));
  EXPECT_EQ(lumaro::LoadLE32(&h[18]), 1025u);
  DeclareTopDown(h.data(), 4);
  EXPECT_EQ(HeaderHeight(h.data()), -30);
  EXPECT_EQ(lumaro::LoadLE32(&h[34]), 516u * 30);  // 1025 pixels need 513 bytes
  EXPECT_EQ(lumaro::LoadLE32(&h[2]), 118u + 516 * 30);
}

TEST(CropContext, RowSizesFollowTheResolution) {
  struct Case {
    WORD resolution, bpp;
    int rowPixels;
    std::int32_t bytesPerRow;
  };
  for (const Case& c : {Case{300, 24, 2592, 7776}, Case{300, 8, 2592, 2592}, Case{300, 1, 2592, 324},
                        Case{200, 24, 1728, 5184}, Case{120, 24, 1036, 3110}}) {
    CropContext ctx;
    ICDPARAMS p{22, c.resolution, 0, 50, c.bpp, 0, kIcdCropPhoto, 0};
    ASSERT_TRUE(SetUpContext(ctx, p));
    EXPECT_EQ(ctx.rowPixels, c.rowPixels) << c.resolution;
    EXPECT_EQ(ctx.bytesPerRow, c.bytesPerRow) << c.resolution;
    EXPECT_EQ(ctx.analysis != nullptr, c.bpp >= 8);
  }
  CropContext none;
  EXPECT_FALSE(SetUpContext(none, ICDPARAMS{22, 300, 0, 50, 24, 0, kIcdCropNone, 0}));
}

}  // namespace
}  // namespace pagetrim
