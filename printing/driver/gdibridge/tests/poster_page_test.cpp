// The poster page renderer through the job's virtual printer: where tile
// rows begin, the tile sheets against ImageMagick's crop and sample of the
// page, the marks, and the sheet count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/page_output_fixture.h"
#include "printing/driver/gdibridge/tests/scaling_test_support.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// A page of line art that no scaling rule would invent: a hash of the pixel.
bool Art(std::uint32_t x, std::uint32_t y) { return ((x * 7919u + y * 104729u) ^ (x * y)) % 5u < 2u; }

class PosterPageTest : public PageOutputTest {
 protected:
  void Configure(std::uint16_t tiles, BOOL marks) {
    job_->document->posterTiles = tiles;
    job_->document->posterMarks = marks;
  }
  std::int32_t Print(const Plane& black) {
    DDIPage* page = MakePage(&black, nullptr);
    return DocRegisterPage(job_->document, job_, page);
  }
};

TEST_F(PosterPageTest, TileRowsBeginWhereTheirFirstSourceRowLies) {
  struct Case {
    const char* what;
    std::uint16_t tiles, tileRow, height, bandHeight;
    std::uint16_t band, rows, offset;
    BOOL aligned;
  } cases[] = {
      {"P 2, 3300 rows in bands of 150: row 1650 starts band 11", 2, 1, 3300, 150, 11, 150, 0, 1},
      {"P 2, tile row 0 starts the page", 2, 0, 3300, 150, 0, 150, 0, 1},
      {"P 3, 100 rows: row 33 gives 2 rows to tile row 1", 3, 1, 100, 25, 1, 16, 2, 0},
      {"P 3, tile row 2: y 200, row 66, 1 of its rows left", 3, 2, 100, 25, 2, 8, 1, 0},
      {"P 10, past the page: inside the last band", 10, 10, 3300, 413, 7, 4, 0, 0},
  };
  for (const Case& c : cases) {
    job_->document->posterTiles = c.tiles;
    DDIPAGEDATA page;
    page.hasKPage = 1;
    page.kHeight = static_cast<std::int16_t>(c.height);
    page.kBandHeight = c.bandHeight;
    std::uint16_t band = 0, rows = 0, offset = 0;
    BOOL aligned = 0;
    ASSERT_EQ(job_->document->PosterComputeStartBand(c.tileRow, page, &band, &rows, &offset, nullptr, nullptr, &aligned), 0);
    EXPECT_EQ(band, c.band) << c.what;
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(offset, c.offset) << c.what;
    EXPECT_EQ(aligned, c.aligned) << c.what;
  }
}

TEST_F(PosterPageTest, TwoByTwoTilesRenderTheBandsOfTheirRows) {
  // 3300 rows in 22 bands of 150: tile row 0 ends with band 11 (1-based),
  // tile row 1 starts with band 12; every band is rendered once per sheet.
  Configure(2, 0);
  g_replay.inkAll = true;
  ASSERT_EQ(Print({300, 64, 3300, 22, 150, 150}), 0);
  EXPECT_EQ(Calls("StartPage").size(), 4u);
  ASSERT_EQ(g_replay.renders.size(), 44u);
  EXPECT_EQ(g_replay.renders[0], "1:1:150");
  EXPECT_EQ(g_replay.renders[10], "1:11:150");
  EXPECT_EQ(g_replay.renders[11], "1:1:150") << "the second sheet of tile row 0";
  EXPECT_EQ(g_replay.renders[22], "1:12:150") << "tile row 1";
  EXPECT_EQ(encapsulator_->pageStarts[1], 3300u) << "tile row 0 is 1650 rows enlarged twice";
  EXPECT_EQ(encapsulator_->scanInfo[0], nullptr) << "the tiles are not steered by the page's black areas";
}

TEST_F(PosterPageTest, EmptyMiddleBandsOfATileGoOutAsDistances) {
  Configure(2, 0);
  g_replay.inked[1] = {1};
  ASSERT_EQ(Print({300, 64, 120, 4, 30, 30}), 0);
  // Tile row 0 covers bands 1 and 2 (60 rows), tile row 1 bands 3 and 4:
  // every band is a first or last one, so none goes out blank.
  EXPECT_TRUE(Calls("Blank").empty());
  encapsulator_->calls.clear();
  job_->document->posterTiles = 2;
  ASSERT_EQ(Print({300, 64, 240, 8, 30, 30}), 0);
  // Now bands 2 and 3 of tile row 0, 6 and 7 of tile row 1 are middle bands:
  // two distances of 2 x 30 rows at 300 dpi (480) per sheet.
  EXPECT_EQ(Calls("Blank").size(), 8u);
  EXPECT_EQ(Calls("Blank")[0], "Blank480");
}

TEST_F(PosterPageTest, TileSheetsAreImageMagicksCropOfTheTileSampledTwice) {
  const std::uint32_t width = 64, height = 96;
  Configure(2, 0);
  g_replay.inkAll = true;
  g_replay.pattern = &Art;
  ASSERT_EQ(Print({300, 64, 96, 4, 24, 24}), 0);
  gdibridge::testing::TestBand page(width, height, 1, 1);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) page.Set(x, y, Art(x, y) ? 0 : 1);
  for (std::uint32_t i = 0; i < 2; ++i)
    for (std::uint32_t j = 0; j < 2; ++j) {
      const std::string crop = "convert pbm:- -crop 32x48+" + std::to_string(32 * j) + "+" + std::to_string(48 * i) +
                               " +repage -sample 200% pbm:-";
      std::string out;
      ASSERT_TRUE(gdibridge::testing::RunFilter(crop, page.ToPnm(), &out)) << crop;
      std::unique_ptr<gdibridge::testing::TestBand> want;
      ASSERT_TRUE(gdibridge::testing::TestBand::FromPnm(out, &want));
      ASSERT_EQ(want->Width(), width);
      const auto got = BlackPage(i * 2 + j, width);
      ASSERT_EQ(got.size(), height) << "tile " << i << "," << j;
      int wrong = 0;
      for (std::uint32_t y = 0; y < height && wrong < 5; ++y)
        for (std::uint32_t x = 0; x < width && wrong < 5; ++x)
          if (got[y][x] != want->Black1(x, y)) {
            ADD_FAILURE() << "tile " << i << "," << j << " pixel " << x << "," << y;
            ++wrong;
          }
    }
}

TEST_F(PosterPageTest, MarksSitOnTheInnerEdgesOnly) {
  // A blank page at 300 dpi: ticks of 30 pixels, dashes of 15 in 30.
  const std::uint32_t width = 64, height = 96;
  Configure(2, 1);
  ASSERT_EQ(Print({300, 64, 96, 4, 24, 24}), 0);
  EXPECT_TRUE(Calls("Blank").empty()) << "with marks every band goes out";
  const auto first = BlackPage(0, width);  // tile row 0, column 0
  const auto last = BlackPage(3, width);   // tile row 1, column 1
  ASSERT_EQ(first.size(), height);
  ASSERT_EQ(last.size(), height);
  const struct {
    const char* what;
    const std::vector<std::vector<bool>>& sheet;
    std::uint32_t x, y;
    bool black;
  } cases[] = {
      {"first tile: no dashes on top", first, 5, 0, false},
      {"first tile: no dashes on the left", first, 0, 50, false},
      {"first tile: right tick from the top", first, 63, 29, true},
      {"first tile: right tick ends", first, 63, 30, false},
      {"first tile: right tick up from the bottom", first, 63, 66, true},
      {"first tile: bottom tick at the left", first, 29, 95, true},
      {"first tile: bottom tick at the right", first, 34, 95, true},
      {"first tile: between the bottom ticks", first, 31, 95, false},
      {"last tile: top dash", last, 14, 0, true},
      {"last tile: top gap", last, 15, 0, false},
      {"last tile: next top dash", last, 30, 0, true},
      {"last tile: left dash", last, 0, 14, true},
      {"last tile: left gap, counted down the sheet", last, 0, 50, false},
      {"last tile: left dash past a band", last, 0, 60, true},
      {"last tile: no right tick", last, 63, 10, false},
      {"last tile: no bottom tick", last, 5, 95, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.sheet[c.y][c.x], c.black) << c.what;
}

TEST_F(PosterPageTest, TenTilesASideMakeAHundredSheets) {
  Configure(10, 0);
  ASSERT_EQ(Print({300, 64, 330, 8, 42, 36}), 0);
  EXPECT_EQ(Calls("StartPage").size(), 100u);
  EXPECT_EQ(Calls("EndPage").size(), 100u);
  // Every sheet is a tenth of the page enlarged ten times: 330 rows, tile
  // row 4 too, whose 33 source rows (132 to 164) lie inside band 4.
  for (std::size_t s = 0; s + 1 < encapsulator_->pageStarts.size(); ++s)
    ASSERT_EQ(encapsulator_->pageStarts[s + 1] - encapsulator_->pageStarts[s], 330u) << "sheet " << s;
}

}  // namespace
}  // namespace gdibridge_test
