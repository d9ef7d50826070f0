// The aspect-ratio fit and the expansion table of the 1-bit enlargement.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "printing/driver/gdibridge/user_mode/scaling/band_scaling.h"

namespace gdibridge {
namespace {

// Checks two pure calculations against hand-worked numbers: fitting a source into an area, and
// building the 256-entry table that repeats four 1-bit pixels at a time. Outputs that a refused
// call must leave alone are filled with a marker first.
TEST(AspectFit, FillsTheHeightWhenItCanElseTheWidth) {
  struct Case {
    const char* what;
    Pix_2d area, source;
    std::int32_t result;
    Pix_2d fitted;
  };
  // Height is tried first: 2400 * 1000 / 3300 gives width 727, which fits. In a 1000 by 2000 area
  // the width would be 1454, so width 1000 leads and the height is 3300 * 1000 / 2400 = 1375.
  const Case cases[] = {
      {"height-led width fits", {1000, 1000}, {2400, 3300}, 0, {727, 1000}},
      {"height-led width too wide", {1000, 2000}, {2400, 3300}, 0, {1000, 1375}},
      {"same aspect fills both", {1200, 1650}, {2400, 3300}, 0, {1200, 1650}},
      {"landscape into portrait", {1000, 1000}, {3300, 2400}, 0, {1000, 727}},
      {"zero area width", {0, 1000}, {2400, 3300}, kScaleBadExtent, {7, 7}},
      {"zero source height", {1000, 1000}, {2400, 0}, kScaleBadExtent, {7, 7}},
      {"zero source width", {1000, 1000}, {0, 3300}, kScaleBadExtent, {7, 7}},
      {"largest extents", {65535, 65535}, {65535, 1}, 0, {65535, 1}},
  };
  for (const Case& c : cases) {
    Pix_2d fitted{7, 7};
    EXPECT_EQ(NUP_ComputeScaledDimensions(c.area, c.source, &fitted), c.result) << c.what;
    EXPECT_EQ(fitted.width, c.fitted.width) << c.what;
    EXPECT_EQ(fitted.height, c.fitted.height) << c.what;
  }
}

TEST(ExpansionTable, EntriesOfFactorTwo) {
  std::array<std::uint32_t, 256> table{};
  ASSERT_EQ(BuildVGUpscaleLUT(2, table.data()), 0);
  // The index's low four bits are the pixels, first pixel highest, and its high four bits give the
  // matching pixel one extra copy. Output is packed from bit 31 down, so four white pixels doubled
  // make eight ones.
  EXPECT_EQ(table[0x0F], 0xFF000000u);
  EXPECT_EQ(table[0x8F], 0xFF800000u);  // first pixel three times
  EXPECT_EQ(table[0x05], 0x33000000u);
  // Pixels 0101 three times each are 000 111 000 111, which reads 0x1C7 from the top.
  EXPECT_EQ(table[0xF5], 0x1C700000u);  // every pixel three times
  EXPECT_EQ(table[0x00], 0u);
}

TEST(ExpansionTable, FactorSixWithEveryExtraFillsTwentyEightBits) {
  std::array<std::uint32_t, 256> table{};
  ASSERT_EQ(BuildVGUpscaleLUT(6, table.data()), 0);
  // Four pixels of 6 + 1 copies are 28 bits, so the lowest four stay clear.
  EXPECT_EQ(table[0xFF], 0xFFFFFFF0u);
  EXPECT_EQ(table[0xF8], 0xFE000000u);  // pixel 1 white seven times, then 21 black bits
}

TEST(ExpansionTable, FactorSevenIsRefusedAndLeavesTheTable) {
  std::array<std::uint32_t, 256> table;
  table.fill(0xA5A5A5A5u);
  EXPECT_EQ(BuildVGUpscaleLUT(7, table.data()), kScaleFactorTooLarge);
  for (std::uint32_t entry : table) ASSERT_EQ(entry, 0xA5A5A5A5u);
}

}  // namespace
}  // namespace gdibridge
