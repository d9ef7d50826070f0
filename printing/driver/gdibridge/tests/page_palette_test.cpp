// The page palette: symmetric entries, tagged results, recent look-ups and
// its limit, on the page description of a real job.
#include <gtest/gtest.h>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

class PagePaletteTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    ASSERT_TRUE(OpenJob());
    ASSERT_NE(CurrentDDIPage(job_), nullptr);
    ResetPageData(job_);
  }
  std::uint32_t* Palette() { return job_->pageData->palette; }
  DRIVERDATA* Data() { return job_->driverData; }
};

TEST_F(PagePaletteTest, AResetPageHoldsBlackWhiteAndTheFirstColour) {
  EXPECT_EQ(Palette()[0], 0u);
  EXPECT_EQ(Palette()[255], 0xFFFFFFu);
  EXPECT_EQ(Palette()[1], 0x010000u);
  EXPECT_EQ(Palette()[254], 0xFEFFFFu);
  EXPECT_EQ(Palette()[2], 0xFFFFFFFFu);
  EXPECT_EQ(Data()->allocCount, 2);
  EXPECT_EQ(Data()->usedCount, 1);
  EXPECT_EQ(GetPaletteIndex(job_, 0), 0u);
  EXPECT_EQ(GetPaletteIndex(job_, 0xFFFFFF), 0xFFFFFFu);
}

TEST_F(PagePaletteTest, AColourAboveItsComplementIsStoredAsTheComplementAndMirrored) {
  const std::uint32_t grey = GetPaletteIndex(job_, 0x808080);
  EXPECT_EQ(Palette()[2], 0x7F7F7Fu);
  EXPECT_EQ(Palette()[253], 0x808080u);
  EXPECT_EQ(grey, 0x11000000u | 253);
  EXPECT_EQ(GetPaletteIndex(job_, 0x7F7F7F), 0x11000000u | 2);
  EXPECT_EQ(GetPaletteIndex(job_, 0x808080), 0x11000000u | 253) << "found again through the recent results";
  EXPECT_EQ(Data()->usedCount, 2) << "no colour entered twice";
}

TEST_F(PagePaletteTest, TheSortedSearchFindsColoursThatAreNoLongerRecent) {
  const std::uint32_t colours[] = {0x000010, 0x300000, 0x000020, 0x002000, 0x100000};
  std::uint32_t results[5];
  for (int i = 0; i < 5; ++i) results[i] = GetPaletteIndex(job_, colours[i]);
  GetUsedPaletteIndex(job_, 0x010000);  // pushes others out of the recent results
  GetPaletteIndex(job_, 0x000030);
  GetPaletteIndex(job_, 0x000040);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetPaletteIndex(job_, colours[i]), results[i]) << std::hex << colours[i];
  // The sorted index is ascending by colour.
  for (int i = 1; i < Data()->usedCount; ++i)
    EXPECT_LT(Palette()[Data()->sortedIndex[i - 1]], Palette()[Data()->sortedIndex[i]]) << i;
}

TEST_F(PagePaletteTest, TheEntryAfterTheMostRecentIsFoundAndBecomesMostRecent) {
  const std::uint32_t a = GetPaletteIndex(job_, 0x000050);
  const std::uint32_t b = GetPaletteIndex(job_, 0x000060);
  EXPECT_EQ(b, a + 1);
  GetPaletteIndex(job_, 0x000050);  // most recent again (a recent hit keeps the order)
  Data()->recentIndex[0] = a;
  Data()->recentIndex[1] = Data()->recentIndex[2] = 0;
  EXPECT_EQ(GetPaletteIndex(job_, 0x000060), b);
  EXPECT_EQ(Data()->recentIndex[0], b);
  EXPECT_EQ(Data()->recentIndex[1], a);
}

TEST_F(PagePaletteTest, UsedLookUpsFindComplementsAtTheUpperIndex) {
  const std::uint32_t low = GetPaletteIndex(job_, 0x203040);
  const std::uint16_t i = static_cast<std::uint16_t>(low & 0xFFFF);
  EXPECT_EQ(GetUsedPaletteIndex(job_, 0x203040 ^ 0xFFFFFF), 0x11000000u | (255 - i));
  EXPECT_EQ(GetUsedPaletteIndex(job_, 0x0A0B0C), 0u) << "not entered";
  EXPECT_EQ(Data()->usedCount, 2);
}

TEST_F(PagePaletteTest, The128thColourOverflowsAndStopsTracking) {
  Data()->trackColors = 1;
  for (std::uint32_t c = 0; c < 126; ++c) {
    const std::uint32_t result = GetPaletteIndex(job_, 0x000100 + c);
    ASSERT_EQ(result & 0xFF000000u, 0x11000000u) << c;
  }
  EXPECT_EQ(Data()->allocCount, 128);
  EXPECT_EQ(Data()->usedCount, 127);
  EXPECT_EQ(GetPaletteIndex(job_, 0x00FF00), kPaletteOverflow);
  EXPECT_EQ(Data()->trackColors, 0u);
  EXPECT_EQ(GetPaletteIndex(job_, 0x000100), 0x11000000u | 2) << "known colours are still found";
  DDIPage* page = CurrentDDIPage(job_);
  page->NBDeterminePageNumColors(job_, 0, 1);
  EXPECT_EQ(page->pageData.colorClass, 12);
}

TEST(AnalyzeColorTest, GreysBlackAndWhiteAndColours) {
  struct Case {
    std::uint32_t colour;
    std::uint8_t black, grey, colour_flag;
  } cases[] = {{0x000000, 1, 0, 0}, {0xFFFFFF, 1, 0, 0}, {0x808080, 0, 1, 0}, {0x010101, 0, 1, 0},
               {0x000001, 0, 0, 1}, {0xFF00FF, 0, 0, 1}};
  for (const Case& c : cases) {
    std::uint8_t black = 0, grey = 0, colour = 0;
    AnalyzeColor(c.colour, &black, &grey, &colour);
    EXPECT_EQ(black, c.black) << std::hex << c.colour;
    EXPECT_EQ(grey, c.grey) << std::hex << c.colour;
    EXPECT_EQ(colour, c.colour_flag) << std::hex << c.colour;
  }
  std::uint8_t black = 1, grey = 1, colour = 1;
  AnalyzeColor(0x123456, &black, &grey, &colour);
  EXPECT_EQ(black + grey + colour, 3) << "flags are never cleared";
}

}  // namespace
}  // namespace gdibridge_test
