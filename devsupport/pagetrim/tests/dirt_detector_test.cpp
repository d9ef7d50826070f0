// Streaks of a speck on the scan window: found on every row, painted over.
#include <gtest/gtest.h>

#include <vector>

#include "devsupport/pagetrim/dirt_detector.h"
#include "devsupport/pagetrim/pagetrim.h"

namespace pagetrim {
namespace {

constexpr int kWidth = 2592;
constexpr std::size_t kStride = kWidth * 3;

// An evenly lit colour page with `streakWidth` columns from 1000 on 40
// levels brighter than the rest.
std::vector<std::uint8_t> StreakedPage(int rows, int streakWidth) {
  // All three channels hold the same value, in the streak too (128 + 40 = 168), so any one channel
  // serves as the grey level.
  std::vector<std::uint8_t> page(kStride * rows, 128);
  for (int y = 0; y < rows; ++y)
    for (int c = 1000; c < 1000 + streakWidth; ++c)
      for (int k = 0; k < 3; ++k) page[y * kStride + c * 3 + k] = 168;
  return page;
}

// Feeds the detector directly, without the entry points, so that its counts for single columns can
// be read.
TEST(DirtDetector, BrightColumnHitsEveryRowAndMarksTwoStripes) {
  const std::vector<std::uint8_t> page = StreakedPage(300, 1);
  DirtDetector d;
  d.Arm();
  d.SetWidth(kWidth);
  std::vector<std::uint8_t> grey(kWidth);
  for (int y = 0; y < 300; ++y) {
    for (int c = 0; c < kWidth; ++c) grey[c] = page[y * kStride + 3 * c];
    d.TakeRow(grey.data());
  }
  EXPECT_EQ(d.rowsCounted(), 300);
  EXPECT_EQ(d.totalHits(1000), 300);
  // The last 44 of the 300 rows do not fill a third stripe.
  EXPECT_EQ(d.markedStripes(1000), 2);  // closed at rows 128 and 256
  // The direct neighbours matter most: a hit must not spread to columns beside the streak.
  for (int c : {0, 998, 999, 1001, 1002, 2000}) EXPECT_EQ(d.totalHits(c), 0) << c;
  EXPECT_TRUE(d.IsStreakColumn(1000));
  EXPECT_FALSE(d.IsStreakColumn(1001));
}

// Through the entry points: the repair happens whatever the crop finds.
TEST(DirtDetector, PostProcessingPaintsOverNarrowStreaksOfLongPages) {
  struct Case {
    int rows, width;
    bool repaired;
  };
  // The cases sit on both sides of each limit: a streak 5 columns wide is repaired and one of 6 is
  // not, and 200 rows complete just one 128-row stripe where 300 complete two.
  for (const Case& c : {Case{300, 1, true}, Case{300, 5, true}, Case{300, 6, false}, Case{200, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, streak " << c.width);
    std::vector<std::uint8_t> page = StreakedPage(c.rows, c.width);
    ICDPARAMS p{kIcdParamsSize, 300, 0, 50, 24, 0, kIcdCropPhoto, kIcdRepairDirt};
    HGLOBAL ctx = icdInit(&p);
    ASSERT_TRUE(ctx);
    for (int y = 0; y < c.rows; ++y) {
      ICDYROW row{page.data() + y * kStride, static_cast<DWORD>(kStride), kWidth};
      ASSERT_EQ(icdSendYRow(ctx, &row), 0);
    }
    std::vector<std::uint8_t> headers(54);
    // Any result that is not negative will do. The checks below use the original stride and
    // columns, so they count on the page keeping its layout.
    EXPECT_GE(icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0), 0);
    icdCleanUp(ctx);
    // The first and last rows show that the repair covers the full height, including rows after
    // the last complete stripe.
    for (int y : {0, c.rows / 2, c.rows - 1})
      for (int col = 1000; col < 1000 + c.width; ++col)
        EXPECT_EQ(page[y * kStride + col * 3 + 1], c.repaired ? 128 : 168) << y << "," << col;
  }
}

// Only colour pages are looked at, and only when asked.
TEST(DirtDetector, GreyPagesAndOtherOptionsAreLeftAlone) {
  // One pair asks for repair on a grey page; the other has a colour page with an option value that
  // is not the repair request.
  for (auto [bpp, dirt] : {std::pair<WORD, DWORD>{8, kIcdRepairDirt}, {24, 1}}) {
    const int stride = bpp == 24 ? kStride : kWidth;
    std::vector<std::uint8_t> page(static_cast<std::size_t>(stride) * 300, 128);
    // The byte offset is 1000 for 8-bit and 3000 for 24-bit rows, where only the first channel is
    // raised.
    for (int y = 0; y < 300; ++y) page[y * stride + 1000 * (bpp / 8)] = 168;
    ICDPARAMS p{kIcdParamsSize, 300, 0, 50, bpp, 0, kIcdCropPhoto, dirt};
    HGLOBAL ctx = icdInit(&p);
    ASSERT_TRUE(ctx);
    for (int y = 0; y < 300; ++y) {
      ICDYROW row{page.data() + y * stride, static_cast<DWORD>(stride), kWidth};
      ASSERT_EQ(icdSendYRow(ctx, &row), 0);
    }
    std::vector<std::uint8_t> headers(54 + 1024);
    // The result is ignored because only the pixels matter here: the streak must still be 168
    // half-way down.
    icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0);
    icdCleanUp(ctx);
    EXPECT_EQ(page[150 * stride + 1000 * (bpp / 8)], 168);
  }
}

}  // namespace
}  // namespace pagetrim
