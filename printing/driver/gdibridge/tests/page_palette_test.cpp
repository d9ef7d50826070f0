// The page palette: symmetric entries, tagged results, recent look-ups and
// its limit, on the page description of a real job.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/byte_order.h"

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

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
  // For every colour entered and its complement, the index that trying
  // every entry in turn finds.
  for (std::uint32_t c = 0; c < 40; ++c) GetPaletteIndex(job_, 0x103050 + c * 0x020301);
  for (std::uint32_t n = 1; n < 128; ++n) {
    for (std::uint32_t colour : {Palette()[n], Palette()[255 - n]}) {
      if (colour == 0xFFFFFFFFu) continue;
      std::uint32_t scanned = 0;
      for (std::uint32_t k = 0; k < 128 && scanned == 0; ++k) {
        if (Palette()[k] == colour) scanned = 0x11000000u | k;
        else if (Palette()[255 - k] == colour) scanned = 0x11000000u | (255 - k);
      }
      Data()->recentIndex[0] = Data()->recentIndex[1] = Data()->recentIndex[2] = 0x11000000u | 254;
      EXPECT_EQ(GetUsedPaletteIndex(job_, colour), scanned) << std::hex << colour;
    }
  }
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

// An image's description in the scanning pass: its raster operation's
// class and its colour table's content.
TEST_F(PagePaletteTest, ImagesAreDescribedByTheirOperationAndColourTable) {
  DDIPage* page = CurrentDDIPage(job_);
  struct Case {
    const char* what;
    std::uint32_t rop;
    std::uint16_t bits;
    std::vector<std::uint32_t> table;  // RGBQUADs as little-endian words: 0x00RRGGBB
    bool readsDestination, manyColours, black, grey, colour;
  } cases[] = {
      {"a copy of a black-and-white image", 0xCC0020, 1, {0x000000, 0xFFFFFF}, false, false, true, false, false},
      {"an inversion reads the destination", 0x550009, 1, {0x000000, 0xFFFFFF}, true, false, true, false, false},
      {"an unusual operation means many colours", 0x660046, 1, {0x000000, 0xFFFFFF}, true, true, true, false, false},
      // Three entries of a 4-bit image: the table ends there (read under ASan).
      {"a short 4-bit table", 0xCC0020, 4, {0x808080, 0xFF0000, 0x000000}, false, false, true, true, true},
      {"an 8-bit grey table", 0xCC0020, 8, {0x101010, 0x202020}, false, false, false, true, false},
      {"a 24-bit image", 0xCC0020, 24, {}, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    ResetPageData(job_);
    Data()->trackColors = 1;
    std::vector<std::uint8_t> block(sizeof(BITMAPINFOHEADER) + 4 * c.table.size());
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = header.biHeight = 8;
    header.biPlanes = 1;
    header.biBitCount = c.bits;
    header.biClrUsed = static_cast<DWORD>(c.table.size());
    std::memcpy(block.data(), &header, sizeof header);
    for (std::size_t i = 0; i < c.table.size(); ++i)
      lumaro::StoreLE32(block.data() + sizeof header + 4 * i, c.table[i]);
    auto heap = std::make_unique<std::uint8_t[]>(block.size());  // exactly the header and its table
    std::memcpy(heap.get(), block.data(), block.size());
    // Register, then ask what lies under the area.
    EXPECT_EQ(page->PSStretchDIBits(job_, 0, 8, 8, 16, 16, 0, 0, 8, 8, nullptr,
                                    reinterpret_cast<const BITMAPINFOHEADER*>(heap.get()), 0, c.rop, nullptr, nullptr,
                                    nullptr, 0, nullptr),
              8)
        << c.what;
    PSObject found;
    found.left = found.top = 8;
    found.right = found.bottom = 24;
    PSIGetAreaInfo(page->pageScanInfo, &found, job_, &page->pageData);
    EXPECT_EQ(found.usesDestination != 0, c.readsDestination) << c.what;
    EXPECT_EQ(Data()->hiColorsForced != 0, c.manyColours) << c.what;
    if (!c.readsDestination) {  // what reads the destination, the scan information records its own way
      EXPECT_EQ(found.hasBlack != 0, c.black) << c.what;
      EXPECT_EQ(found.hasGrey != 0, c.grey) << c.what;
      EXPECT_EQ(found.hasColor != 0, c.colour) << c.what;
    }
    // The scan information is the page's own: start the next case afresh.
    PSIDestroy(job_, page->pageScanInfo);
    PSICreate(job_, &page->pageData, &page->pageScanInfo);
    page->pageData.pageScanInfo = page->pageScanInfo;
  }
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
